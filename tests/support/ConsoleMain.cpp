/*
 * Isolates the environment before Qt starts, then runs all tests without a GUI.
 */
#include "tests/support/Support.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    testing::InitGoogleMock(&argc, argv);
    quennet::test::IsolateProcess();
    const QCoreApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
