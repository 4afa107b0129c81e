// Cancelling the selected surgery: the charging checks, the reason, the
// writing step and its outcome.

#include "module/surgery/Sscx/UnitSS_Sscx.h"

#include "module/common/Lists/BoundList.h"
#include "module/framework/HostParameters.h"
#include "module/framework/MessageDialogs.h"
#include "module/surgery/ReasonDialog/UnitSS_SSAP_SSTH.h"
#include "module/surgery/Sscx/SurgeryCancellation.h"
#include "module/surgery/SurgeryRecord/SurgeryRecord.h"

#include <optional>

void TfrmSS_Sscx::TBtnCancelSurgeryClick() {
    if (list_->currentRow() < 0) return;
    SurgeryCancellation cancellation;
    cancellation.surgeryNumber = list_->current("SSDH00").asInt();
    // Read now rather than at the session's start: the hospital may switch it on while the form is open.
    cancellation.chargesRequired =
        GetSystemParameter(QStringLiteral("SS_WSFSSSFTSDAPJMCX"), QStringLiteral("N")) == QLatin1String("Y");
    const writing::Check refused = CancellationRefusal(cancellation.surgeryNumber, cancellation.chargesRequired);
    if (!refused.ok()) {
        writing::Show(refused);
        return;
    }
    const QString label = list_->current("XM0000").asQString() + QStringLiteral("的手术撤销原因:");
    QString typed;
    for (;;) {
        const std::optional<QString> reason = TfrmSS_SSAP_SSTH::Ask(label, typed);
        if (!reason) {
            refreshList();
            return;
        }
        if (reason->trimmed().isEmpty()) {
            ShowError(QStringLiteral("撤销原因为空,取消操作！"));
            return;
        }
        // Too long for the record: asked again with the text kept, to shorten.
        const QString tooLong = ReasonTooLongMessage(reason->trimmed(), "撤销");
        if (tooLong.isEmpty()) {
            cancellation.reason = *reason;
            break;
        }
        ShowError(tooLong);
        typed = *reason;
    }
    const writing::Outcome outcome = CancelSurgery(cancellation, SessionValues::Current());
    writing::Show(outcome);
    refreshList();
}
