#include "schema/ddl/Ddl.h"

namespace schema::ddl {

namespace {

// A department's fee template: a named set of charge items with counts that
// the fee pricing form saves from one order and applies to another surgery.
// A name is used once per department.
constexpr std::string_view kSsFymb00 = R"(CREATE TABLE SS_FYMB00 (
  MBID00 NUMBER(12) NOT NULL,
  MBMC00 VARCHAR2(60) NOT NULL,
  KSBH00 NUMBER(8) NOT NULL,
  CZY000 NUMBER(8),
  CZRQ00 VARCHAR2(19),
  CONSTRAINT PK_SS_FYMB00 PRIMARY KEY (MBID00)
))";

// A template's lines in the order they were saved: charge item and count.
constexpr std::string_view kSsFymbmx = R"(CREATE TABLE SS_FYMBMX (
  MBID00 NUMBER(12) NOT NULL,
  XH0000 NUMBER(4) NOT NULL,
  SFXMID NUMBER(12) NOT NULL,
  SFSL00 NUMBER(10,4) NOT NULL,
  CONSTRAINT PK_SS_FYMBMX PRIMARY KEY (MBID00, XH0000)
))";

}  // namespace

const std::vector<DdlObject>& feeTemplateTableDdl() {
    static const std::vector<DdlObject> objects = {
        {ObjectKind::Table, "SS_FYMB00", kSsFymb00},
        {ObjectKind::Index, "IX_SS_FYMB00_KSBH00",
         "CREATE UNIQUE INDEX IX_SS_FYMB00_KSBH00 ON SS_FYMB00 (KSBH00, MBMC00)"},
        {ObjectKind::Table, "SS_FYMBMX", kSsFymbmx},
        {ObjectKind::Sequence, "SQ_SS_FYMB00_MBID00",
         "CREATE SEQUENCE SQ_SS_FYMB00_MBID00 START WITH 1 INCREMENT BY 1"},
    };
    return objects;
}

}  // namespace schema::ddl
