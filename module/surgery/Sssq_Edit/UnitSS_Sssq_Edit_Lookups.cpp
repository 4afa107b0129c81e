// The look-ups of the application panel, the two ";" lists with their
// search boxes, and the item grid's in-cell surgery search.

#include "module/surgery/Sssq_Edit/UnitSS_Sssq_Edit.h"

#include "module/common/DatabaseShortcuts.h"
#include "module/common/HostParameters.h"
#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/MessageDialogs.h"
#include "module/common/ModuleSettings/ModuleSettings.h"
#include "module/framework/ModuleGuard.h"
#include "module/framework/ModuleState.h"
#include "platform/db/CachedDataSet.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

using platform::db::Value;

namespace {

void design(TInputEditBDE* edit, const QString& table, const QStringList& fields, int shown, const QString& name,
            const QString& code, const QString& pinyin, const QString& wubi) {
    edit->QueryOption.TableName = table;
    edit->QueryOption.FieldList = fields;
    edit->QueryOption.FieldNumber = shown;
    edit->QueryOption.InputFieldMC = name;
    edit->QueryOption.InputFieldBM = code;
    edit->QueryOption.InputFieldPYM = pinyin;
    edit->QueryOption.InputFieldWBM = wubi;
}

void designStaff(TInputEditBDE* edit) {
    design(edit, QStringLiteral("vw_ss_ys0000"),
           {QStringLiteral("zwxm00"), QStringLiteral("xkh000"), QStringLiteral("pysm00"), QStringLiteral("wbsm00"),
            QStringLiteral("ygbh00")},
           4, QStringLiteral("zwxm00"), QStringLiteral("xkh000"), QStringLiteral("pysm00"), QStringLiteral("wbsm00"));
}

// A key that opens a search box: a letter, digit or space typed without
// Alt, Ctrl or Shift held.
bool opensSearch(const QKeyEvent& key) {
    if (key.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier)) return false;
    const QString text = key.text();
    return text.size() == 1 && (text.at(0).isLetterOrNumber() || text.at(0) == QLatin1Char(' ')) &&
           text.at(0).unicode() < 128;
}

QString searchText(const QKeyEvent& key) {
    return key.text() == QLatin1String(" ") ? QString() : key.text().toLower();
}

bool isEnter(const QKeyEvent& key) { return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter; }

}  // namespace

void TfrmSS_Sssq_Edit::configureLookups() {
    designStaff(edtSQYS00);
    designStaff(edtSSYS00);
    designStaff(edtSSZSSearch);
    design(edtSQZD00, diagnosisAlias_ ? QStringLiteral("VW_SS_SQZD00") : QStringLiteral("VW_BM_JBZDZD"),
           {QStringLiteral("JBMC01"), QStringLiteral("JBBH00"), QStringLiteral("pysm00"), QStringLiteral("wbsm00")}, 4,
           QStringLiteral("JBMC01"), QStringLiteral("JBBH00"), QStringLiteral("pysm00"), QStringLiteral("wbsm00"));
    design(edtMZSearch, QStringLiteral("vw_bm_mzzd00"),
           {QStringLiteral("mzmc00"), QStringLiteral("pysm00"), QStringLiteral("wbsm00"), QStringLiteral("mzbh00")}, 4,
           QStringLiteral("mzmc00"), QStringLiteral("mzbh00"), QStringLiteral("pysm00"), QStringLiteral("wbsm00"));
    design(edtYYX000, QStringLiteral("VW_SS_GRQK00"),
           {QStringLiteral("MC0000"), QStringLiteral("BH0000"), QStringLiteral("PYSM00"), QStringLiteral("WBSM00")}, 4,
           QStringLiteral("MC0000"), QStringLiteral("BH0000"), QStringLiteral("PYSM00"), QStringLiteral("WBSM00"));
    const bool noFeeView = GetSystemParameter(QStringLiteral("SS_ZXSWFYSSXM"), QStringLiteral("N")) == QLatin1String("Y");
    design(edtSSMCSearch, noFeeView ? QStringLiteral("vw_bm_sszd00_WFY") : QStringLiteral("vw_bm_sszd00"),
           {QStringLiteral("ssmc00"), QStringLiteral("pysm00"), QStringLiteral("wbsm00"), QStringLiteral("cm3000"),
            QStringLiteral("ssbh00"), QStringLiteral("dj0000"), QStringLiteral("ssdjmc")},
           6, QStringLiteral("ssmc00"), QStringLiteral("ssbh00"), QStringLiteral("pysm00"), QStringLiteral("wbsm00"));
}

void TfrmSS_Sssq_Edit::fillChoiceLists() {
    if (diagnosisAlias_) {
        cmbBWMC00->clear();
        auto parts = OpenNewQuery(QStringLiteral("select bh0000,MC0000 from bm_TYZD00 where ZDMC00='部位名称'"
                                                 "  and YXBZ00='1' order by bh0000"));
        for (; !parts->eof(); parts->next()) cmbBWMC00->addItem(parts->asString("MC0000"), parts->asString("BH0000"));
        if (cmbBWMC00->count() > 0) cmbBWMC00->setCurrentIndex(0);
    }
    QStringList grades;
    auto gradeRows = OpenNewQuery(QStringLiteral("select ssdjbh,ssdjmc from bm_ssdj00 order by ssdjbh"));
    for (; !gradeRows->eof(); gradeRows->next()) grades << gradeRows->asString("SSDJMC");
    QList<platform::ui::GridColumnDef> columns;
    for (int column = 0; column < grdItems->columnCount(); ++column) columns << grdItems->columnDef(column);
    columns[grdItems->columnOfField(QStringLiteral("SSDJMC"))].pickList = grades;
    grdItems->setColumns(columns);
}

// The surgeries a department may order: those priced at its charge level,
// and where the hospitals keep their item ranges apart, only the items of
// the department's hospital.
void TfrmSS_Sssq_Edit::setSurgerySearchFilter(TQueryOption& option) const {
    const qint64 department = applyingDepartment_.value_or(Session().DepartmentId);
    // A department without a level defaults to 0; a failed look-up is an error.
    const QString level = QueryFirstValue(QStringLiteral("select SF_XT_GETSFDJBYBMBH(:BMBH00) SFBZDJ from dual"),
                                          {{"BMBH00", Value(std::int64_t{department})}});
    option.FilterParams = {{"SFBZDJ", Value(level.isEmpty() ? QStringLiteral("0") : level)}};
    option.FilterStr = QStringLiteral("((fbbh00='1' and ybbrlb='0' and ybzxlb='0' and sfsfxm='Y') or (sfsfxm='N'))"
                                      " and SFBZDJ=:SFBZDJ");
    if (GetSystemParameter(QStringLiteral("XT_SFQYBRAFYFKCZMS"), QStringLiteral("0")) == QLatin1String("1")) {
        option.FilterParams.emplace_back("YYID00", Value(Session().DepartmentHospitalId));
        option.FilterStr += QStringLiteral(" and (not exists (select 1 from XT_ZLXMFF where ZLXMID=SSBH00 and YXBZ00='1')"
                                           " or exists (select 1 from XT_ZLXMFF where ZLXMID=SSBH00 and YYID00=:YYID00"
                                           " and YXBZ00='1')) ");
    }
}

void TfrmSS_Sssq_Edit::openSurgerySearch(const QString& text) {
    const QModelIndex cell = grdItems->currentIndex();
    if (!cell.isValid()) return;
    setSurgerySearchFilter(edtSSMCSearch->QueryOption);
    edtSSMCSearch->setGeometry(grdItems->visualRect(cell));
    edtSSMCSearch->clear();
    edtSSMCSearch->show();
    edtSSMCSearch->setFocus();
    edtSSMCSearch->OpenSearch(text);
}

void TfrmSS_Sssq_Edit::edtSSMCSearchChosen() {
    const int row = grdItems->currentRow();
    edtSSMCSearch->hide();
    grdItems->setFocus();
    if (row < 0) return;
    items_->setValue(row, "SSMC00", Value(edtSSMCSearch->ChosenValue(QStringLiteral("ssmc00"))));
    items_->setValue(row, "SSDJMC", Value(edtSSMCSearch->ChosenValue(QStringLiteral("ssdjmc"))));
    items_->setValue(row, "SSBH00", Value(std::int64_t{edtSSMCSearch->ChosenValue(QStringLiteral("ssbh00")).toLongLong()}));
    items_->setValue(row, "SL0000", Value(1));
    grdItems->refresh();
}

void TfrmSS_Sssq_Edit::openListSearch(QLineEdit* display, TInputEditBDE* search, const QString& text) {
    search->setGeometry(display->geometry());
    search->clear();
    search->show();
    search->raise();
    search->setFocus();
    search->OpenSearch(text);
}

void TfrmSS_Sssq_Edit::listSearchChosen(TInputEditBDE* search, QLineEdit* display, CodeNameList& list,
                                        const QString& codeColumn, const QString& nameColumn) {
    list.Append(search->ChosenValue(codeColumn), search->ChosenValue(nameColumn));
    display->setText(list.names());
    search->hide();
    display->setFocus();
}

void TfrmSS_Sssq_Edit::connectLookups() {
    connect(edtSQYS00, &TInputEditBDE::rowChosen, this,
            [this] { applyingDoctor_ = edtSQYS00->ChosenValue(QStringLiteral("ygbh00")).toLongLong(); });
    connect(edtSSYS00, &TInputEditBDE::rowChosen, this,
            [this] { surgeon_ = edtSSYS00->ChosenValue(QStringLiteral("ygbh00")).toLongLong(); });
    connect(edtSQZD00, &TInputEditBDE::rowChosen, this,
            [this] { diagnosisCode_ = edtSQZD00->ChosenValue(QStringLiteral("JBBH00")); });
    // A cleared look-up no longer names anybody.
    connect(edtSQYS00, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.isEmpty()) applyingDoctor_ = 0;
    });
    connect(edtSSYS00, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.isEmpty()) surgeon_.reset();
    });
    connect(edtSQZD00, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.isEmpty()) diagnosisCode_.clear();
    });
    connect(edtSSZSSearch, &TInputEditBDE::rowChosen, this, [this] {
        listSearchChosen(edtSSZSSearch, edtSSZSXM, assistants_, QStringLiteral("ygbh00"), QStringLiteral("zwxm00"));
    });
    connect(edtMZSearch, &TInputEditBDE::rowChosen, this, [this] {
        listSearchChosen(edtMZSearch, edtMZMC00, anaesthesia_, QStringLiteral("mzbh00"), QStringLiteral("mzmc00"));
    });
    connect(edtSSMCSearch, &TInputEditBDE::rowChosen, this, Guarded([this] { edtSSMCSearchChosen(); }));
    edtSSZSXM->setReadOnly(true);
    edtMZMC00->setReadOnly(true);
}

bool TfrmSS_Sssq_Edit::listFieldKey(QLineEdit* display, TInputEditBDE* search, CodeNameList& list,
                                    const QKeyEvent& key) {
    if (key.key() == Qt::Key_Delete || key.key() == Qt::Key_Backspace) {
        if (list.RemoveAtCursor(display->cursorPosition())) display->setText(list.names());
        return true;
    }
    if (!opensSearch(key)) return false;
    openListSearch(display, search, searchText(key));
    return true;
}

bool TfrmSS_Sssq_Edit::itemGridKey(const QKeyEvent& key) {
    if (grdItems->isGridReadOnly() || !items_) return false;
    const int column = grdItems->currentIndex().column();
    if (isEnter(key)) {
        moveToNextItemCell();
        return true;
    }
    if (column != grdItems->columnOfField(QStringLiteral("SSMC00")) || !opensSearch(key)) return false;
    const bool space = key.text() == QLatin1String(" ");
    // N and M open on any key; other settings leave typing to the cell and open on Space only.
    const bool onKey = surgeryNameOpens_ == QLatin1String("N") || surgeryNameOpens_ == QLatin1String("M");
    if (!space && !onKey) return false;
    openSurgerySearch(searchText(key));
    return true;
}

void TfrmSS_Sssq_Edit::moveToNextItemCell() {
    const QModelIndex cell = grdItems->currentIndex();
    int row = grdItems->currentRow();
    int column = cell.isValid() ? cell.column() + 1 : 0;
    while (column < grdItems->columnCount() &&
           (!grdItems->isColumnVisible(column) || grdItems->columnDef(column).readOnly))
        ++column;
    if (column >= grdItems->columnCount()) {
        column = 0;
        const int shown = grdItems->shownRowCount();
        if (shown == 0 || grdItems->shownRow(shown - 1) == row) {
            row = items_->appendRow();
            grdItems->refresh();
        } else {
            for (int index = 0; index < shown; ++index)
                if (grdItems->shownRow(index) == row) {
                    row = grdItems->shownRow(index + 1);
                    break;
                }
        }
    }
    grdItems->setCurrentRow(row);
    grdItems->setCurrentIndex(grdItems->model()->index(grdItems->currentIndex().row(), column));
}

bool TfrmSS_Sssq_Edit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return TBaseDLLForm::eventFilter(watched, event);
    const auto& key = static_cast<const QKeyEvent&>(*event);
    bool handled = false;
    RunGuarded([&] {
        if (watched == edtZYHGHH && isEnter(key)) {
            edtZYHGHHKeyEnter();
            handled = true;
        } else if (watched == edtSSZSXM) {
            handled = listFieldKey(edtSSZSXM, edtSSZSSearch, assistants_, key);
        } else if (watched == edtMZMC00) {
            handled = listFieldKey(edtMZMC00, edtMZSearch, anaesthesia_, key);
        } else if (watched == grdItems) {
            handled = itemGridKey(key);
        } else if (watched == edtYYX000 && key.key() == Qt::Key_Space) {
            edtYYX000->OpenSearch({});
            handled = true;
        } else if (isEnter(key)) {
            // Enter moves through the application panel like Tab.
            focusNextChild();
            handled = true;
        }
    });
    return handled || TBaseDLLForm::eventFilter(watched, event);
}
