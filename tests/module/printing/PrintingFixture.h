/*
 * Sets up the module session before each test and clears it afterwards. Its helpers insert
 * template definition rows (templates, labels, edits, a grid with its columns, SQL parameters),
 * all for system "E" and placed by sequence. It also offers a sample patient table for grid SQL
 * and a hook that collects the preview's page texts from the next modal dialog.
 */
#pragma once

#include "../common/CommonSessionFixture.h"

#include "module/framework/ModuleState.h"
#include "module/printing/Tpl_Preview/UnitTpl_Preview.h"

#include <QStringList>

#include <string>

// A session on the reference schema with template rows written by the test.
// Templates are of system "E"; the session is operator 1001 张三 of the
// theatre department 301 in 第一医院.
class PrintingFixture : public CommonSessionFixture {
protected:
    PrintingFixture() {
        SessionContext& s = Module().session;
        s.OperatorId = 1001;
        s.OperatorName = QStringLiteral("张三");
        s.DepartmentId = 301;
        s.DepartmentName = QStringLiteral("手术室");
        s.HospitalName = QStringLiteral("第一医院");
        s.SystemCode = QStringLiteral("E");
    }
    ~PrintingFixture() override { Module().session = SessionContext(); }

    // Template pages are 794×1123. An empty mainSql stores NULL rather than an empty text.
    void addTemplate(int id, const std::string& mainSql = {}, const std::string& name = "测试报表") {
        exec("insert into t_ctltemp (f_sysid, f_tempid, f_namecn, f_sql, f_width, f_height, f_menushow) "
             "values ('E', :id, :name, :sql, 794, 1123, '1')",
             {{"ID", Value(id)}, {"NAME", Value(name)}, {"SQL", mainSql.empty() ? Value() : Value(mainSql)}});
    }
    // Labels stack at top = 20 × sequence. print and visual default to "1".
    void addLabel(int id, int sequence, const std::string& caption, const std::string& field = {},
                  const char* print = "1", const char* visual = "1") {
        exec("insert into t_ctllabel (f_sysid, f_tempid, f_sequence, f_nameeg, f_caption, f_field, f_print, "
             "f_visual, f_left, f_top, f_width, f_height, f_fontsize) "
             "values ('E', :id, :seq, :name, :caption, :field, :print, :visual, 10, :top, 300, 20, 9)",
             {{"ID", Value(id)}, {"SEQ", Value(sequence)}, {"NAME", Value("lbl" + std::to_string(sequence))},
              {"CAPTION", Value(caption)}, {"FIELD", field.empty() ? Value() : Value(field)},
              {"PRINT", Value(print)}, {"VISUAL", Value(visual)}, {"TOP", Value(20 * sequence)}});
    }
    // Edits sit at left 400, beside the label of the same sequence.
    void addEdit(int id, int sequence, const std::string& field) {
        exec("insert into t_ctledit (f_sysid, f_tempid, f_sequence, f_nameeg, f_field, f_left, f_top, f_width, "
             "f_height) values ('E', :id, :seq, :name, :field, 400, :top, 300, 20)",
             {{"ID", Value(id)}, {"SEQ", Value(sequence)}, {"NAME", Value("edt" + std::to_string(sequence))},
              {"FIELD", Value(field)}, {"TOP", Value(20 * sequence)}});
    }
    // A grid of rowsPerPage rows under a one-line heading.
    void addGrid(int id, const std::string& sql, int rowsPerPage) {
        // The height is 24 for the heading plus 20 per row, so 10 rows give 224.
        exec("insert into t_ctlgrid (f_sysid, f_tempid, f_sequence, f_nameeg, f_sql, f_fixrows, f_left, f_top, "
             "f_width, f_height, f_fixheight, f_detailheight) "
             "values ('E', :id, 1, 'grdList', :sql, 1, 10, 200, 600, :height, 24, 20)",
             {{"ID", Value(id)}, {"SQL", Value(sql)}, {"HEIGHT", Value(24 + 20 * rowsPerPage)}});
    }
    // Every column belongs to grid sequence 1, the one addGrid writes, each 100 wide.
    void addColumn(int id, int colId, const std::string& caption, const std::string& field) {
        exec("insert into t_ctlgridcol (f_sysid, f_tempid, f_sequence, f_colid, f_colcaption, f_colfield, "
             "f_colwidth) values ('E', :id, 1, :col, :caption, :field, 100)",
             {{"ID", Value(id)}, {"COL", Value(colId)}, {"CAPTION", Value(caption)}, {"FIELD", Value(field)}});
    }
    // An empty comboStr stores NULL.
    void addParam(int id, int sequence, int paramId, const std::string& name, int editType, int valueType,
                  const std::string& comboStr = {}) {
        exec("insert into t_sqlparams (f_sysid, f_tempid, f_sequence, f_paramid, f_paramname, f_edittype, "
             "f_valuetype, f_combostr) values ('E', :id, :seq, :pid, :name, :edit, :value, :combo)",
             {{"ID", Value(id)}, {"SEQ", Value(sequence)}, {"PID", Value(paramId)}, {"NAME", Value(name)},
              {"EDIT", Value(editType)}, {"VALUE", Value(valueType)},
              {"COMBO", comboStr.empty() ? Value() : Value(comboStr)}});
    }
    // The next modal window, when it is the preview, adds the texts of its
    // pages to printed; it is closed either way.
    void capturePreview(QStringList& printed) {
        // Only a TFrm_Tpl_Preview contributes texts. Every dialog is rejected so that its exec
        // returns.
        dialogs.then([&printed](QDialog& dialog) {
            if (auto* preview = dynamic_cast<TFrm_Tpl_Preview*>(&dialog))
                for (const auto& page : preview->Document().pages) printed << page.texts();
            dialog.reject();
        });
    }
    // Operation rows the grids list: name and amount.
    void addPatients(int count) {
        exec("create table tst_brxx (xh number(6), xm varchar2(20), je number(10,2), ks number(6))");
        // xh runs 1..count and je is 1.5 × i (i = 3 gives 4.5). ks is 101 for odd rows and 102 for
        // even ones.
        for (int i = 1; i <= count; ++i)
            exec("insert into tst_brxx values (:xh, :xm, :je, :ks)",
                 {{"XH", Value(i)}, {"XM", Value("病人" + std::to_string(i))}, {"JE", Value(i * 1.5)},
                  {"KS", Value(i % 2 ? 101 : 102)}});
    }
};
