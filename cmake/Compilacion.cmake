# How the tree is compiled and linked fast: the compiler cache, a fast linker,
# small debug information and precompiled headers shared by every target.
# Nothing here changes what is built or which warnings are shown.

# The compiler cache, when installed (scripts/setup installs it). Its folder is
# ccache's own (~/.cache/ccache), outside the clone, so that a later clone or a
# second checkout on the same machine reuses what was compiled: paths are
# hashed relative to the checkout and the working folder is left out of the
# hash. The sloppiness lets it cache compilations that use the precompiled
# headers below; the depend mode takes the headers read from the compiler's own
# dependency list, so that a miss is not preprocessed a second time (through the
# precompiled headers' text, a third of a cold build).
find_program(DOVRANA_CCACHE ccache)
if(DOVRANA_CCACHE AND NOT DEFINED CMAKE_CXX_COMPILER_LAUNCHER)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${DOVRANA_CCACHE})
endif()

# mold, else lld: either links a test program in a fraction of the time of the
# default linker, and there are over a hundred of them.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=mold DOVRANA_LD_MOLD)
if(DOVRANA_LD_MOLD)
    add_link_options(-fuse-ld=mold)
else()
    check_linker_flag(CXX -fuse-ld=lld DOVRANA_LD_LLD)
    if(DOVRANA_LD_LLD)
        add_link_options(-fuse-ld=lld)
    endif()
endif()

# Line tables only: enough for a backtrace and for the sanitizers' reports
# (file and line), at a fraction of the size that every link of the large
# static libraries copies. A developer who steps through locals builds with
# DOVRANA_BUILD_TYPE=Debug.
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O2 -g1 -DNDEBUG")
# The sanitized tree: -O1 keeps the checks' reports exact and compiles faster.
set(DOVRANA_SANITIZE_FLAGS "-O1 -g1 -DNDEBUG")

# Precompiled headers: the Qt and standard headers nearly every file reads,
# compiled once per tree and reused by every target (REUSE_FROM), in two sets:
# the widget-free one for the data layer and what links only Qt Core, and the
# one with Qt Widgets for everything else. Qt SQL and Qt Test are in neither:
# only the data layer and the tests may reach them.
set(DOVRANA_PCH_NUCLEO
    <algorithm> <array> <cmath> <cstdint> <functional> <limits> <memory> <optional> <string>
    <utility> <vector>
    <QByteArray> <QCoreApplication> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash>
    <QJsonArray> <QJsonDocument> <QJsonObject> <QList> <QMap> <QObject> <QRegularExpression>
    <QSettings> <QString> <QStringList> <QTimer> <QVariant> <QVariantList> <QVariantMap>)
set(DOVRANA_PCH_VENTANAS ${DOVRANA_PCH_NUCLEO}
    <QAbstractButton> <QAction> <QApplication> <QCheckBox> <QCloseEvent> <QComboBox>
    <QDateEdit> <QEvent> <QFocusEvent> <QFrame> <QGridLayout> <QGroupBox> <QHBoxLayout>
    <QHeaderView> <QKeyEvent> <QLabel> <QLineEdit> <QMdiArea> <QMdiSubWindow> <QPainter>
    <QPlainTextEdit> <QPushButton> <QStyle> <QTabWidget> <QTableView> <QTextEdit> <QToolBar>
    <QToolButton> <QVBoxLayout> <QWidget>)

# The two donors: each compiles its set once, with the flags its users have.
function(dovrana_pch_donantes)
    file(WRITE ${CMAKE_BINARY_DIR}/pch/vacio.cpp "// Only the precompiled headers are built here.\n")
    add_library(dovrana_pch_nucleo OBJECT ${CMAKE_BINARY_DIR}/pch/vacio.cpp)
    target_link_libraries(dovrana_pch_nucleo PRIVATE Qt6::Core)
    target_precompile_headers(dovrana_pch_nucleo PRIVATE ${DOVRANA_PCH_NUCLEO})
    add_library(dovrana_pch_ventanas OBJECT ${CMAKE_BINARY_DIR}/pch/vacio.cpp)
    target_link_libraries(dovrana_pch_ventanas PRIVATE Qt6::Widgets)
    target_precompile_headers(dovrana_pch_ventanas PRIVATE ${DOVRANA_PCH_VENTANAS})
endfunction()

# Whether a target reaches a library (through the targets it links), so that
# it gets the set of headers it may read.
function(dovrana_alcanza target lib out)
    set(pendientes ${target})
    set(vistos)
    while(pendientes)
        list(POP_FRONT pendientes t)
        if(t IN_LIST vistos OR NOT TARGET ${t})
            continue()
        endif()
        list(APPEND vistos ${t})
        if(t STREQUAL lib)
            set(${out} TRUE PARENT_SCOPE)
            return()
        endif()
        get_target_property(tipo ${t} TYPE)
        set(enlaces)
        if(NOT tipo STREQUAL "INTERFACE_LIBRARY")
            get_target_property(enlaces ${t} LINK_LIBRARIES)
        endif()
        get_target_property(interfaz ${t} INTERFACE_LINK_LIBRARIES)
        foreach(e IN LISTS enlaces interfaz)
            # $<LINK_ONLY:x> and other generator expressions around a target name
            string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" e "${e}")
            if(e AND NOT e MATCHES "^\\$<" AND NOT e MATCHES "-NOTFOUND$")
                list(APPEND pendientes ${e})
            endif()
        endforeach()
    endwhile()
    set(${out} FALSE PARENT_SCOPE)
endfunction()

# Every target of the tree, folder by folder, once all folders are added: the
# walk that gives each target its precompiled headers and its check of the wall
# around SQL (cmake/MuroSql.cmake). The precompiled headers' donors are left out.
function(dovrana_objetivos out)
    set(carpetas ${CMAKE_SOURCE_DIR})
    set(objetivos)
    while(carpetas)
        list(POP_FRONT carpetas c)
        get_property(hijos DIRECTORY ${c} PROPERTY SUBDIRECTORIES)
        list(APPEND carpetas ${hijos})
        get_property(propios DIRECTORY ${c} PROPERTY BUILDSYSTEM_TARGETS)
        list(FILTER propios EXCLUDE REGEX "^dovrana_pch_")
        list(APPEND objetivos ${propios})
    endwhile()
    set(${out} ${objetivos} PARENT_SCOPE)
endfunction()

# Every C++ target of the tree, after all folders are added, takes its set.
function(dovrana_pch_en_todo)
    dovrana_objetivos(objetivos)
    foreach(t IN LISTS objetivos)
        get_target_property(tipo ${t} TYPE)
        if(NOT tipo MATCHES "^(EXECUTABLE|STATIC_LIBRARY|OBJECT_LIBRARY)$")
            continue()
        endif()
        dovrana_alcanza(${t} Qt6::Widgets widgets)
        if(widgets)
            target_precompile_headers(${t} REUSE_FROM dovrana_pch_ventanas)
            continue()
        endif()
        dovrana_alcanza(${t} Qt6::Core nucleo)
        if(nucleo)
            target_precompile_headers(${t} REUSE_FROM dovrana_pch_nucleo)
        endif()
    endforeach()
endfunction()
