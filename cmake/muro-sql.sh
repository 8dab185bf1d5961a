#!/bin/sh
# muro-sql.sh PATTERN-FILE STAMP FILE...: the wall around SQL for one target
# (cmake/MuroSql.cmake). Prints every line of the files that reaches Qt SQL
# past the data layer as "file:line: text" and fails; else touches the stamp.
patron=$1
sello=$2
shift 2
grep -nHE -f "$patron" "$@"
case $? in
0)
    echo "error: only data/ reaches Qt SQL: the lines above include a Qt SQL header or name a" \
        "QSql type; the statement belongs in a data module (README, \"The wall around SQL\")" >&2
    exit 1
    ;;
1) : >"$sello" ;;
*) exit 2 ;; # a file not read: grep said why
esac
