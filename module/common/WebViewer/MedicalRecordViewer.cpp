/*
 * Opens medical-record pages: MedicalInfoAddress builds the address from a setting and a record's
 * columns, and ShowMedicalRecord checks that address, then shows it in the modal web page viewer.
 */
#include "module/common/WebViewer/MedicalRecordViewer.h"

#include "module/common/WebViewer/TfrmCommonHTMLZSY.h"
#include "module/common/WebViewer/WebPageRules.h"
#include "module/framework/MessageDialogs.h"
#include "platform/ui/ModalSeam.h"

#include <QUrlQuery>

bool ShowMedicalRecord(const QUrl& url) {
    if (!IsViewablePage(url)) return false;
    // The check comes before the viewer is built, since creating the engine at that point would
    // end the program.
    if (!WebEngineMayStart()) {
        ShowWarning(QStringLiteral("网页浏览组件不能以 root 用户运行，请以普通用户登录后再查看病历"));
        return true;
    }
    TfrmCommonHTMLZSY viewer;
    viewer.setWindowTitle(QStringLiteral("电子病历"));
    viewer.InitializeForm();
    viewer.Navigate(url);
    // execModal blocks until the viewer closes; the viewer lives on the stack and goes when the
    // function returns.
    platform::ui::execModal(viewer);
    return true;
}

QUrl MedicalInfoAddress(const QString& setting, const std::function<QString(const char* field)>& field) {
    // Only the text before the first "|" is the address; a query it already carries is kept, and
    // the record's items are appended after it.
    QUrl url(setting.section(QLatin1Char('|'), 0, 0).trimmed());
    QUrlQuery query(url);
    // KDKSBH is filled from the column SQKS00; each other item takes the column of its own name.
    const std::pair<const char*, const char*> values[] = {{"MZZYBZ", "MZZYBZ"}, {"JZBZ00", "JZBZ00"},
                                                          {"ZYHGHH", "ZYHGHH"}, {"ZYGHID", "ZYGHID"},
                                                          {"KDKSBH", "SQKS00"}, {"BRID00", "BRID00"}};
    for (const auto& [name, column] : values) query.addQueryItem(QString::fromLatin1(name), field(column).trimmed());
    url.setQuery(query);
    return url;
}
