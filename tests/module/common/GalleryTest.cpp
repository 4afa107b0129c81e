// Renders the message dialog of each icon kind, detail opened, into PNGs for
// the README's gallery. Runs only when SS_GALLERY_DIR names the folder.

#include "../ModuleFixture.h"

#include "module/framework/Message/UnitMessage.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>

namespace {

using Gallery = ModuleFixture;

// Nothing is rendered without the folder; mkpath creates it, with any missing parents, before the
// first save.
TEST_F(Gallery, MessageDialogs) {
    const QString folder = qEnvironmentVariable("SS_GALLERY_DIR");
    if (folder.isEmpty()) GTEST_SKIP() << "SS_GALLERY_DIR not set";
    ASSERT_TRUE(QDir().mkpath(folder));

    struct Shot {
        const char* file;
        int icon;
        int buttons;
        const char* message;
        const char* detail;
    };
    // One shot per icon kind, each with a detail text of CRLF-separated lines.
    const Shot shots[] = {
        {"message-info.png", TfrmMessage::NoIcon, TfrmMessage::OkOnly, "手术申请已保存，等待手术室审核。",
         "手术单号：20261213001\r\n申请科室：普外科病区"},
        {"message-warning.png", TfrmMessage::WarningIcon, TfrmMessage::OkCancel,
         "该病人今日已有一台待安排的手术，确定继续申请吗？", "已有手术：腹腔镜胆囊切除术（第2台）"},
        {"message-error.png", TfrmMessage::ErrorIcon, TfrmMessage::OkOnly, "ORA-20001: 库存不足，不能计费!*",
         "ORA-20001: 库存不足，不能计费!*\r\nSP_SS_SSJF00"},
    };
    for (const Shot& shot : shots) {
        TfrmMessage dialog;
        // InitializeForm comes before Setup, which takes the message, the buttons, the default
        // button, the detail text and the icon.
        dialog.InitializeForm();
        dialog.Setup(QString::fromUtf8(shot.message), shot.buttons, 0, TfrmMessage::DefaultOk,
                     QString::fromUtf8(shot.detail), shot.icon);
        dialog.show();
        // Clicking btnDetail opens the detail so it is in the picture; processEvents lets the
        // dialog lay itself out before grab renders it.
        dialog.findChild<QPushButton*>(QStringLiteral("btnDetail"))->click();
        QApplication::processEvents();
        const QString path = QDir(folder).filePath(QString::fromLatin1(shot.file));
        // QPixmap::save picks PNG from the file suffix.
        EXPECT_TRUE(dialog.grab().save(path)) << path.toStdString();
    }
}

}  // namespace
