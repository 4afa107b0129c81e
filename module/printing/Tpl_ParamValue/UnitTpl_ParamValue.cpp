/*
 * Builds and runs the modal dialog that asks for a print template's query parameters, one labelled
 * control per parameter laid out in columns of eight. The constructor builds a control for each
 * parameter in order and keeps it at the same index in controls_, so params_[i] and controls_[i]
 * always belong together. Nothing is written back until OK: TakeValues then copies each control's
 * shown and value texts into its parameter before the dialog is accepted. Cancel only rejects.
 */
#include "module/printing/Tpl_ParamValue/UnitTpl_ParamValue.h"

#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/framework/MessageDialogs.h"
#include "module/printing/ParameterTexts.h"
#include "module/printing/TPrintTemplate.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/ResultRows.h"
#include "platform/ui/ModalSeam.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

TFrm_Tpl_ParamValue::TFrm_Tpl_ParamValue(platform::db::Database& db, std::vector<TSqlParam*> params,
                                         const std::vector<TemplateNamedSql>& sqlLists, const QDate& firstDate)
    : db_(db), params_(std::move(params)), sqlLists_(sqlLists) {
    setObjectName(QStringLiteral("Frm_Tpl_ParamValue"));
    setWindowTitle(QStringLiteral("请输入打印参数"));
    // Ends as the column number of the last parameter plus one, and stays 1 when there are no
    // parameters.
    int columns = 1;
    for (std::size_t i = 0; i < params_.size(); ++i) {
        // Fills columns top-down: for example the tenth parameter (i = 9) lands in column 1, row
        // 1, at left 100 + 240 = 340 and top 15 + 30 = 45.
        const int column = int(i) / kRowsPerColumn;
        const int row = int(i) % kRowsPerColumn;
        columns = column + 1;
        const int left = kLeft + column * kColumnStep;
        const int top = kTop + row * kRowStep;
        auto* caption = new QLabel(params_[i]->name + QStringLiteral("："), pnlBaseFormContainer);
        caption->setObjectName(QStringLiteral("lbl") + params_[i]->name);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The 92-wide caption ends 3 pixels left of its control and is right-aligned against it.
        caption->setGeometry(left - 95, top, 92, kHeight);
        QWidget* control = makeControl(*params_[i], firstDate);
        control->setObjectName(QStringLiteral("prm") + params_[i]->name);
        control->setGeometry(left, top, kWidth, kHeight);
        // Pushed in the same order as params_, which Control and TakeValues rely on to pair them
        // by index.
        controls_.push_back(control);
    }
    // The button row sits under the tallest column: 0 parameters still reserve one row, and 12
    // parameters reserve 8.
    const int rows = std::clamp(int(params_.size()), 1, kRowsPerColumn);
    // For two columns the width is 100 + 240 + 140 + 20 = 500, and the buttons are placed from
    // this right edge.
    const int width = kLeft + (columns - 1) * kColumnStep + kWidth + 20;
    // With a full column this is 15 + 8 * 30 + 10 = 265.
    const int buttonsTop = kTop + rows * kRowStep + 10;
    btnOK = new QPushButton(QStringLiteral("确定(&Q)"), pnlBaseFormContainer);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(width - 190, buttonsTop, 80, 26);
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消(&C)"), pnlBaseFormContainer);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(width - 100, buttonsTop, 80, 26);
    btnCancel->setAutoDefault(false);
    // The values are taken before accept(), so a caller that sees Accepted finds every parameter
    // already updated.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        TakeValues();
        accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Narrow layouts are widened to at least 280 so both 80-wide buttons fit.
    setFixedSize(std::max(width, 280), buttonsTop + 40);
}

QWidget* TFrm_Tpl_ParamValue::makeControl(const TSqlParam& param, const QDate& firstDate) {
    switch (param.editType) {
    case kEditNumber: {
        auto* spin = new QSpinBox(pnlBaseFormContainer);
        spin->setRange(-999999999, 999999999);
        // A value text that is not a whole number starts the box at 0.
        spin->setValue(param.valueText.toInt());
        return spin;
    }
    case kEditSqlList: {
        auto* box = new QComboBox(pnlBaseFormContainer);
        fillSqlList(*box, param);
        return box;
    }
    case kEditFixedList: {
        auto* box = new QComboBox(pnlBaseFormContainer);
        const FixedList list = ParseFixedList(param.comboStr);
        // Each entry shows its list entry text and keeps the matching list value as item data,
        // which TakeValues reads back.
        for (qsizetype i = 0; i < list.entries.size(); ++i) box->addItem(list.entries[i], list.values[i]);
        return box;
    }
    case kEditDate: {
        // Date controls start at firstDate rather than at the parameter's current value text; the
        // date-and-time control starts at midnight of that day.
        auto* date = new QDateEdit(firstDate, pnlBaseFormContainer);
        date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        date->setCalendarPopup(true);
        return date;
    }
    case kEditDateTime: {
        auto* dateTime = new QDateTimeEdit(QDateTime(firstDate, QTime(0, 0)), pnlBaseFormContainer);
        dateTime->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        dateTime->setCalendarPopup(true);
        return dateTime;
    }
    case kEditCodePicker: {
        auto* picker = new TInputEditBDE(pnlBaseFormContainer);
        const CodePickerDesign design = ParseCodePicker(param.comboStr);
        picker->setDatabase(&db_);
        picker->QueryOption.TableName = design.table;
        const QString captions[] = {QStringLiteral("名称"), QStringLiteral("编码"), QStringLiteral("拼音码"),
                                    QStringLiteral("五笔码")};
        const QString columns[] = {design.nameColumn, design.codeColumn, design.pinyinColumn, design.wubiColumn};
        // Empty columns are skipped for both lists at once, so FieldList and FieldCaptions stay
        // aligned by position.
        for (int i = 0; i < 4; ++i) {
            if (columns[i].isEmpty()) continue;
            picker->QueryOption.FieldList << columns[i];
            picker->QueryOption.FieldCaptions << captions[i];
        }
        picker->QueryOption.InputFieldMC = design.nameColumn;
        picker->QueryOption.InputFieldBM = design.codeColumn;
        picker->QueryOption.InputFieldPYM = design.pinyinColumn;
        picker->QueryOption.InputFieldWBM = design.wubiColumn;
        picker->setToolTip(QStringLiteral("输入编码、拼音码或五笔码查找"));
        return picker;
    }
    // Text parameters and any edit type not handled above get a plain line edit prefilled with the
    // value text.
    default: {
        auto* edit = new QLineEdit(param.valueText, pnlBaseFormContainer);
        return edit;
    }
    }
}

void TFrm_Tpl_ParamValue::fillSqlList(QComboBox& box, const TSqlParam& param) {
    const QString sql = ListStatement(param, sqlLists_);
    try {
        platform::db::ResultRows rows;
        db_.run(sql.toStdString(), {}, &rows);
        // With two or more columns, column 0 is shown and column 1 is the value; with one column
        // the shown text is also the value.
        const int valueColumn = rows.columns->count() > 1 ? 1 : 0;
        for (int r = 0; r < rows.rowCount; ++r)
            box.addItem(rows.at(r, 0).asQString(), rows.at(r, valueColumn).asQString());
    } catch (const platform::db::DatabaseError& error) {
        // A failing statement is reported and leaves the list empty, so the dialog still opens.
        ShowErrorDetail(BadSqlMessage(sql), QString::fromUtf8(error.what()));
    }
}

// Matches by address, not by name; a parameter that is not one of this dialog's own pointers gives
// nullptr.
QWidget* TFrm_Tpl_ParamValue::Control(const TSqlParam& param) const {
    for (std::size_t i = 0; i < params_.size(); ++i)
        if (params_[i] == &param) return controls_[i];
    return nullptr;
}

void TFrm_Tpl_ParamValue::TakeValues() {
    for (std::size_t i = 0; i < params_.size(); ++i) {
        TSqlParam& param = *params_[i];
        QWidget* control = controls_[i];
        ParameterTexts texts;
        // Each control is recognised by its real type. QDateEdit derives from QDateTimeEdit, so
        // one branch serves both date kinds, and the edit type chooses which texts to build.
        if (auto* picker = qobject_cast<TInputEditBDE*>(control)) {
            texts = CodePickerTexts(picker->ChosenValues());
        } else if (auto* dateTime = qobject_cast<QDateTimeEdit*>(control)) {
            texts = param.editType == kEditDateTime ? DateTimeParameterTexts(dateTime->dateTime())
                                                    : DateParameterTexts(dateTime->date());
        } else if (auto* box = qobject_cast<QComboBox*>(control)) {
            // For a list, the shown text is the entry and the value is the item data set when it
            // was filled.
            texts = {box->currentText(), box->currentData().toString()};
        } else if (auto* spin = qobject_cast<QSpinBox*>(control)) {
            texts = {spin->text(), spin->text()};
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            texts = {edit->text(), edit->text()};
        }
        param.displayText = texts.display;
        param.valueText = texts.value;
    }
}

bool TFrm_Tpl_ParamValue::Execute(platform::db::Database& db, const std::vector<TSqlParam*>& params,
                                  const std::vector<TemplateNamedSql>& sqlLists, const QDate& firstDate) {
    // The dialog gets its own copy of the pointer vector, but it writes through those pointers
    // into the caller's parameters.
    TFrm_Tpl_ParamValue dialog(db, params, sqlLists, firstDate);
    dialog.InitializeForm();
    return platform::ui::execModal(dialog) == QDialog::Accepted;
}
