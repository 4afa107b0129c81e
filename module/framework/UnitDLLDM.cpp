/*
 * Holds the session's database pointer, six scratch queries created on it when first asked for,
 * and the two grid row colours; DLLDM returns the instance that the module state owns.
 */
#include "module/framework/UnitDLLDM.h"

#include "module/framework/MessageDialogs.h"
#include "module/framework/ModuleState.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/ui/BgrColor.h"

#include <stdexcept>

namespace {
const char* const kNoConnection = "未指定BDE数据连接";
}

TDLLDM::TDLLDM(platform::db::Database* database)
    : database_(database), cxSingle_(platform::ui::colorFromBgr(16640989)), cxDouble_(Qt::white) {
    // The missing connection is shown only here; each later DBHis call throws instead.
    if (database_ == nullptr) ShowInfo(QString::fromUtf8(kNoConnection));
}

TDLLDM::~TDLLDM() = default;

platform::db::Database& TDLLDM::DBHis() const {
    if (database_ == nullptr) throw platform::db::DatabaseError(kNoConnection);
    return *database_;
}

platform::db::Query& TDLLDM::scratch(std::unique_ptr<platform::db::Query>& query) {
    // Made on first use and reused afterwards; without a connection DBHis throws and the pointer
    // stays empty, so the next call tries again.
    if (!query) query = std::make_unique<platform::db::Query>(DBHis());
    return *query;
}

platform::db::Query& TDLLDM::qryGeneral() { return scratch(qryGeneral_); }
platform::db::Query& TDLLDM::qryCmd() { return scratch(qryCmd_); }
platform::db::Query& TDLLDM::QryTemp() { return scratch(qryTemp_); }
platform::db::Query& TDLLDM::QryCmd2() { return scratch(qryCmd2_); }
platform::db::Query& TDLLDM::qryGeneral2() { return scratch(qryGeneral2_); }
platform::db::Query& TDLLDM::qryGeneral3() { return scratch(qryGeneral3_); }

void TDLLDM::SetRowColors(const QColor& single, const QColor& doubleRows) {
    cxSingle_ = single;
    cxDouble_ = doubleRows;
}

// Row 1 gives cxSingle and rows 0 and 2 give cxDouble; a negative odd row has remainder -1 and so
// also gets cxDouble.
QColor TDLLDM::RowColor(int row) const { return row % 2 == 1 ? cxSingle_ : cxDouble_; }

TDLLDM& DLLDM() {
    if (!Module().dataModule) throw std::logic_error("the module has no session data module");
    return *Module().dataModule;
}
