#include "CardReaderFixture.h"

#include <vector>

namespace {

// A library named relative to a folder would be loaded from wherever the
// program was started: the read stops with a message naming the setting.
class CardLibraryName : public CardReaderFixture {};

TEST_F(CardLibraryName, ARelativePathWithAFolderIsRefusedForEitherLibrary) {
    reader.settings().cardLibraryPath = QStringLiteral("lib/ICK_DLL.so");
    cardInReader(QStringLiteral("YYK"), kCard);
    EXPECT_FALSE(reader.ReadHospitalCard(kPatientCardKind, cardNumber, patient));
    EXPECT_EQ(dialogs.shownTexts(),
              QStringList{QStringLiteral(
                  "读卡动态库设置错误(ICK DLL=lib/ICK_DLL.so)：只能填写程序目录下的文件名或绝对路径！")});

    dialogs.clear();
    reader.settings().healthCardLibraryPath = QStringLiteral("./HisVornReadCard.so");
    EXPECT_FALSE(reader.ReadHealthCard(false, cardNumber, patient));
    EXPECT_EQ(dialogs.shownTexts(),
              QStringList{QStringLiteral(
                  "电子健康卡动态库设置错误(ICK HISVORN=./HisVornReadCard.so)：只能填写程序目录下的文件名或绝对路径！")});
    EXPECT_TRUE(lastCardEmpty());
}

}  // namespace
