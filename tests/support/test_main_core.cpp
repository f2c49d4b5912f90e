#include <QGuiApplication>
#include <gtest/gtest.h>

// A GUI application without windows: the report layout measures text with
// fonts, which needs one. The offscreen platform keeps it headless.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
