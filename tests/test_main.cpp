// Test entry: a QApplication on the offscreen platform, with HOME and the XDG folders pointed
// at a temporary folder so no test touches the real user's files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

#include "ui/accessible_names.h"
#include "ui/plain_text_labels.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/.local/share")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/.cache")).toUtf8());
    QApplication app(argc, argv);
    kelvoran::AccessibleNames::install();
    kelvoran::PlainTextLabels::install();
    const int result = RUN_ALL_TESTS();
    // The run ends here, without tearing down the media and sound libraries: their threads can
    // still be winding down at exit, and the sound library's own consistency check then aborts
    // a process whose tests all passed. The application's own ending is tested on the real
    // program (tests/host).
    home.remove();
    std::fflush(nullptr);
    std::_Exit(result);
}
