#pragma once

// The statements that build the reference hospital schema, grouped by area.
// Tables, indexes, sequences and views are written in the Oracle dialect the
// hospital's DBA would use; triggers have no portable form and are given in
// SQLite's own language.

#include <string>
#include <string_view>
#include <vector>

namespace schema::ddl {

enum class ObjectKind { Table, Index, Sequence, View, Trigger };

// One schema object: its name and the statement that creates it.
struct DdlObject {
    ObjectKind kind;
    std::string_view name;
    std::string_view sql;
};

// Tables with their indexes, by business area.
const std::vector<DdlObject>& ssTableDdl();      // surgery and anaesthesia
const std::vector<DdlObject>& yjTableDdl();      // medical-technology orders, message queue
const std::vector<DdlObject>& bmTableDdl();      // master data and dictionaries
const std::vector<DdlObject>& xtTableDdl();      // system tables
const std::vector<DdlObject>& zyBqTableDdl();    // inpatient stays and wards
const std::vector<DdlObject>& pharmacyTableDdl();  // pharmacy, drug store, supply room, materials
const std::vector<DdlObject>& otherTableDdl();   // cards, outpatient, interfaces, print templates
const std::vector<DdlObject>& feeTemplateTableDdl();  // fee templates of the pricing form, with their sequence

const std::vector<DdlObject>& sequenceDdl();

// Views, by the area whose forms read them.
const std::vector<DdlObject>& ssViewDdl();
const std::vector<DdlObject>& bmViewDdl();
const std::vector<DdlObject>& otherViewDdl();

// SQLite triggers; run only on that backend.
const std::vector<DdlObject>& sqliteTriggerDdl();

// Every object in creation order: tables with their indexes, sequences,
// views (each after the views it reads), triggers. The one list that both
// creating and checking the schema go by.
std::vector<DdlObject> schemaObjects();

// The column names a CREATE TABLE statement declares, upper-case, in order.
std::vector<std::string> declaredColumns(std::string_view createTableSql);

}  // namespace schema::ddl
