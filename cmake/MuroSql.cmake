# The wall around SQL, kept by the build: only the data layer (data/) reaches
# Qt's SQL module. Every other target of the tree checks its own sources before
# it compiles them, and the build stops at a file that includes a Qt SQL header
# (or the one header of data/ that does), or names a QSql type, comments
# included, with the file and line. Qt Core's include folder holds QtSql/, and
# data's PRIVATE Qt6::Sql still reaches every program's link line, so a
# statement written past the data layer would otherwise compile and link.
#
# The tests read and prepare the databases past the program's data layer: the
# files in a tests/ folder (the test programs and tests/support) are not
# checked. The benchmarks that measure or check the database from outside the
# program are named one by one below; any other bench file is checked.
set(DOVRANA_SQL_FUERA_DE_DATA
    # the login's measure reads whole tables both ways, the program's and the driver's
    bench/login.cpp
    # the windows' actions: the generated database's preparation and its root connection
    bench/actions.cpp bench/ActionMeasure.cpp
    # the listing reports against a plain table of the same rows, read by the driver
    bench/reports.cpp
    # the soak: its installation, the locks its faults hold, and the checks of every stored row
    # against what was entered
    bench/soak/Instalacion.cpp bench/soak/Instalacion.h bench/soak/Comprobaciones.cpp
    bench/soak/Soak.cpp bench/soak/Fallas.cpp bench/soak/Veredicto.cpp)

# A header of data/ that includes Qt SQL is data's own: a file outside data/
# that includes it names QSql types through it.
function(dovrana_muro_sql_cabeceras_de_data out)
    file(GLOB cabeceras ${CMAKE_SOURCE_DIR}/data/*.h)
    set(propias)
    foreach(h IN LISTS cabeceras)
        file(STRINGS ${h} sql REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](QtSql|QSql|qsql)")
        if(sql)
            get_filename_component(n ${h} NAME)
            string(REPLACE "." "\\." n ${n})
            list(APPEND propias ${n})
        endif()
    endforeach()
    set(${out} ${propias} PARENT_SCOPE)
endfunction()

# Every target of the tree, after all folders are added (the walk of
# dovrana_objetivos), takes a check of its sources outside data/.
function(dovrana_muro_sql_en_todo)
    dovrana_muro_sql_cabeceras_de_data(de_data)
    # A QSql or QtSql name, a Qt SQL header by any of its spellings, or data's
    # own headers that include one.
    set(patron "(^|[^A-Za-z0-9_])(QSql[A-Z]|QtSql([^A-Za-z0-9_]|$))|#[ \t]*include[ \t]*[<\"](qsql[a-z]*\\.h)")
    foreach(h IN LISTS de_data)
        string(APPEND patron "|#[ \t]*include[ \t]*[<\"]([^>\"]*/)?${h}[>\"]")
    endforeach()
    # Written only when it changes, so that a new configure checks nothing again.
    file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/muro-sql/patron CONTENT "${patron}\n")

    dovrana_objetivos(objetivos)
    foreach(t IN LISTS objetivos)
        get_target_property(tipo ${t} TYPE)
        if(NOT tipo MATCHES "^(EXECUTABLE|STATIC_LIBRARY|OBJECT_LIBRARY|SHARED_LIBRARY)$")
            continue()
        endif()
        get_target_property(dir ${t} SOURCE_DIR)
        get_target_property(fuentes ${t} SOURCES)
        set(revisar)
        foreach(f IN LISTS fuentes)
            if(f MATCHES "^\\$<" OR NOT f MATCHES "\\.(cpp|h|hpp|cc|cxx|ui)$")
                continue()
            endif()
            get_filename_component(f ${f} ABSOLUTE BASE_DIR ${dir})
            # A source's own header, where the target does not list it.
            set(con_cabecera ${f})
            string(REGEX REPLACE "\\.(cpp|cc|cxx)$" ".h" h ${f})
            if(NOT h STREQUAL f AND EXISTS ${h})
                list(APPEND con_cabecera ${h})
            endif()
            foreach(f IN LISTS con_cabecera)
                file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${f})
                if(rel MATCHES "^\\.\\./" OR f MATCHES "^${CMAKE_BINARY_DIR}/" OR rel MATCHES "^data/"
                   OR rel MATCHES "(^|/)tests/" OR rel IN_LIST DOVRANA_SQL_FUERA_DE_DATA)
                    continue()
                endif()
                list(APPEND revisar ${rel})
            endforeach()
        endforeach()
        if(NOT revisar)
            continue()
        endif()
        list(REMOVE_DUPLICATES revisar)
        set(sello ${CMAKE_BINARY_DIR}/muro-sql/${t}.ok)
        list(TRANSFORM revisar PREPEND ${CMAKE_SOURCE_DIR}/ OUTPUT_VARIABLE dependencias)
        add_custom_command(
            OUTPUT ${sello}
            COMMAND sh ${CMAKE_SOURCE_DIR}/cmake/muro-sql.sh ${CMAKE_BINARY_DIR}/muro-sql/patron
                    ${sello} ${revisar}
            WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
            DEPENDS ${dependencias} ${CMAKE_SOURCE_DIR}/cmake/muro-sql.sh
                    ${CMAKE_BINARY_DIR}/muro-sql/patron
            COMMENT "Checking that ${t} reaches no SQL past the data layer"
            VERBATIM)
        add_custom_target(${t}_muro_sql DEPENDS ${sello})
        add_dependencies(${t} ${t}_muro_sql)
    endforeach()
endfunction()
