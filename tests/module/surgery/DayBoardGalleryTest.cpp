// Renders the waiting-room screen into a PNG for the README's gallery. Runs
// only when SS_GALLERY_DIR names the folder.

#include "module/surgery/Sskb/WaitingRoomView.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

// The test skips without the environment variable, and creates the folder, with any missing
// parents, before writing into it.
TEST(WaitingRoomGallery, Screen) {
    const QString folder = qEnvironmentVariable("SS_GALLERY_DIR");
    if (folder.isEmpty()) GTEST_SKIP() << "SS_GALLERY_DIR not set";
    ASSERT_TRUE(QDir().mkpath(folder));
    // Two of the eight patients have an empty progress name, so the screen shows entries both with
    // and without a progress.
    const char* const patients[][2] = {{"王建国", "返回病房"}, {"李秀英", "复苏室"},  {"张伟", "手术开始"},
                                       {"刘洋", "麻醉开始"},   {"陈静", "入室"},      {"杨帆", ""},
                                       {"赵敏", ""},           {"黄晓明", "手术结束"}};
    std::vector<BoardSurgery> day;
    for (const auto& [name, progress] : patients) {
        BoardSurgery s;
        s.slot.patientName = QString::fromUtf8(name);
        // Starts are spaced 1800 seconds apart from 08:00, using the vector's current size as the
        // index, so the eighth patient starts at 11:30.
        s.slot.start = QDateTime(QDate(2026, 12, 13), QTime(8, 0)).addSecs(qint64(day.size()) * 1800);
        s.progressName = QString::fromUtf8(progress);
        day.push_back(s);
    }
    WaitingRoomView view;
    view.resize(1280, 720);
    view.setEntries(QDate(2026, 12, 13), WaitingRoomEntries(day));
    const QString path = QDir(folder).filePath(QStringLiteral("waiting-room.png"));
    // The test fails, naming the path, if the grabbed pixmap cannot be saved there.
    EXPECT_TRUE(view.grab().save(path)) << path.toStdString();
}

}  // namespace
