#pragma once

#include "Application.h"

#include <QTest>

// A database failure that leaves a handler and reaches the application's
// last resort fails the running test: every handler tells its failures in
// its own frame.
inline void failTestsWhenAFailureLeavesAHandler()
{
    Application::whenAFailureLeftAHandler([](const QString &where) {
        QTest::qFail(qPrintable("a DbError left a handler: " + where), __FILE__, __LINE__);
    });
}

// QTEST_MAIN with the program's own application object, its last resort
// failing the running test.
#define DOVRANA_TEST_MAIN(TestObject)                                                              \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        Application app(argc, argv);                                                               \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        failTestsWhenAFailureLeavesAHandler();                                                     \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
