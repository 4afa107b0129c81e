#include "module/common/WebViewer/MedicalRecordViewer.h"

#include "module/common/WebViewer/TfrmCommonHTMLZSY.h"
#include "module/common/WebViewer/WebPageRules.h"
#include "module/framework/MessageDialogs.h"
#include "platform/ui/ModalSeam.h"

#include <QUrl>

bool ShowMedicalRecord(const QUrl& url) {
    if (!IsViewablePage(url)) return false;
    if (!WebEngineMayStart()) {
        ShowWarning(QStringLiteral("网页浏览组件不能以 root 用户运行，请以普通用户登录后再查看病历"));
        return true;
    }
    TfrmCommonHTMLZSY viewer;
    viewer.setWindowTitle(QStringLiteral("电子病历"));
    viewer.InitializeForm();
    viewer.Navigate(url);
    platform::ui::execModal(viewer);
    return true;
}
