#pragma once

#include "module/framework/UnitBaseDLLForm.h"
#include "module/printing/TemplateDefinition.h"

#include <QDate>

#include <vector>

class QPushButton;
namespace platform::db {
class Database;
}

// Asks for the query parameters of a template, one control per parameter by
// its edit type (0 text, 1 number, 2 list from a statement, 3 fixed list,
// 4 date, 5 date and time, 6 code search), captioned with the parameter's
// name. Controls run top-down from top 15 and left 100, 21 high and 140 wide,
// and a new column starts 240 to the right when the panel is full. OK writes
// each parameter's display and value texts; Cancel leaves them as they were.
class TFrm_Tpl_ParamValue : public TBaseDLLForm {
    Q_OBJECT
public:
    static constexpr int kTop = 15;
    static constexpr int kLeft = 100;
    static constexpr int kHeight = 21;
    static constexpr int kWidth = 140;
    static constexpr int kRowStep = 30;
    static constexpr int kColumnStep = 240;
    static constexpr int kRowsPerColumn = 8;

    // params must outlive the dialog; sqlLists are the template's named lists,
    // which a list parameter's F_ComboStr may name instead of a statement.
    TFrm_Tpl_ParamValue(platform::db::Database& db, std::vector<TSqlParam*> params,
                        const std::vector<TemplateNamedSql>& sqlLists, const QDate& firstDate);

    // The control of the parameter (named "prm" + its name).
    QWidget* Control(const TSqlParam& param) const;
    // Writes every control's texts into its parameter.
    void TakeValues();

    // Shows the dialog through the modal seam; true when answered with OK.
    static bool Execute(platform::db::Database& db, const std::vector<TSqlParam*>& params,
                        const std::vector<TemplateNamedSql>& sqlLists, const QDate& firstDate);

    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    QWidget* makeControl(const TSqlParam& param, const QDate& firstDate);
    void fillSqlList(class QComboBox& box, const TSqlParam& param);

    platform::db::Database& db_;
    std::vector<TSqlParam*> params_;
    const std::vector<TemplateNamedSql>& sqlLists_;
    std::vector<QWidget*> controls_;
};
