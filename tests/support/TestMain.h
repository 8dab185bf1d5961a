#pragma once

#include "Application.h"

#include <QTest>

// QTEST_MAIN with the program's own application object, for tests that let
// a database failure reach the event loop as the program would.
#define DOVRANA_TEST_MAIN(TestObject)                                                                \
    int main(int argc, char **argv)                                                                  \
    {                                                                                                \
        Application app(argc, argv);                                                                 \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                     \
        TestObject tc;                                                                               \
        QTEST_SET_MAIN_SOURCE_PATH                                                                   \
        return QTest::qExec(&tc, argc, argv);                                                        \
    }
