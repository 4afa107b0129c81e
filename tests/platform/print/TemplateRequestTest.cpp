/*
 * Checks the text form of a print template request. templateRequestText writes the system id and
 * template id joined by a comma, then an @PDF= line, then one name=value line per value.
 * parseTemplateRequest reads that text back into equal fields. Texts without a single positive
 * numeric template id parse to nothing.
 */
#include "platform/print/TemplateRequest.h"

#include <gtest/gtest.h>

namespace platform::print {
namespace {

TEST(TemplateRequest, TheTextCarriesTemplateFileAndValues) {
    TemplateRequest request;
    request.sysId = QStringLiteral("E");
    request.tempId = 2;
    request.pdfPath = QStringLiteral("/tmp/每日.pdf");
    request.values = {{QStringLiteral("科室"), QStringLiteral("101")}, {QStringLiteral("备注"), QStringLiteral("a=b")}};
    const QString text = templateRequestText(request);
    // Only the first = of a value line separates name from value, so the round trip keeps a=b
    // whole as the value of 备注.
    EXPECT_EQ(text, QStringLiteral("E,2\n@PDF=/tmp/每日.pdf\n科室=101\n备注=a=b"));

    const std::optional<TemplateRequest> parsed = parseTemplateRequest(text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->sysId, request.sysId);
    EXPECT_EQ(parsed->tempId, 2);
    EXPECT_EQ(parsed->pdfPath, request.pdfPath);
    EXPECT_EQ(parsed->values, request.values);
}

TEST(TemplateRequest, TextsThatNameNoTemplateAreNone) {
    for (const char* text : {"", "E", "E,0", "E,x", "E,-1", "E,1,2"})
        EXPECT_FALSE(parseTemplateRequest(QString::fromUtf8(text))) << text;
    // Surrounding spaces are trimmed. A bare number parses as the template id, with an empty
    // system id and path.
    const std::optional<TemplateRequest> bare = parseTemplateRequest(QStringLiteral(" 7 "));
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->sysId.isEmpty());
    EXPECT_EQ(bare->tempId, 7);
    EXPECT_TRUE(bare->pdfPath.isEmpty());
}

}  // namespace
}  // namespace platform::print
