/*
 * Checks the tag helpers on a small XML string: GetTagValue needs the tag's exact case,
 * GetTagValueAnyCase ignores it, and both trim the asked name and give an empty string for a
 * missing, empty, unclosed or "null" valued tag. AppendTag adds name and value as given, while
 * AppendUpperTag upper-cases the name and trims the value.
 */
#include "module/framework/XmlTags.h"

#include <gtest/gtest.h>

namespace {

TEST(XmlTags, ValuesBetweenTags) {
    const QString xml = QStringLiteral("<ROOT><BRXM>张三</BRXM><brid>12</brid><Sex>null</Sex><EMPTY></EMPTY>"
                                       "<open>x</ROOT>");
    struct Case {
        const char* tag;
        const char* exact;
        const char* anyCase;
    };
    const Case cases[] = {
        {"BRXM", "张三", "张三"},   {" BRXM ", "张三", "张三"}, {"brxm", "", "张三"}, {"BRID", "", "12"},
        {"Sex", "", ""},            {"EMPTY", "", ""},          {"open", "", ""},     {"MISSING", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(GetTagValue(xml, QString::fromLatin1(c.tag)), QString::fromUtf8(c.exact));
        EXPECT_EQ(GetTagValueAnyCase(xml, QString::fromLatin1(c.tag)), QString::fromUtf8(c.anyCase));
    }
    EXPECT_EQ(GetTagValueAnyCase(QStringLiteral("<BrXm>李四</BrXm>"), QStringLiteral("BrXm")), QStringLiteral("李四"));
}

TEST(XmlTags, AppendedTags) {
    EXPECT_EQ(AppendTag(QStringLiteral("<A>1</A>"), QStringLiteral("b"), QStringLiteral(" 2 ")),
              QStringLiteral("<A>1</A><b> 2 </b>"));
    EXPECT_EQ(AppendUpperTag(QString(), QStringLiteral("brxm"), QStringLiteral(" 张三 ")),
              QStringLiteral("<BRXM>张三</BRXM>"));
}

}  // namespace
