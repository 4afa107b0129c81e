#include "schema/ddl/Ddl.h"

namespace schema::ddl {

namespace {

// Medical-technology orders. XMZT00: '0','1' not charged, '2' charged,
// '3' executed, '6' (uncharged) returned with its surgery. SFDJH0 is the
// charge document of a charged order (of a reversing order: its refund
// document). CXDJH0 names the order a reversing order gives back; a reversing
// order has negative quantities and lines and the state of the order it gives
// back. A refund request is TFSQ00 '1': on a charged order for SQCXSL of its
// quantity (the whole order), or on a reversing order not yet confirmed
// (SFDJH0 empty, item 0, quantity -1) that holds the requested lines.
// CXSL00 counts what refunds gave back.
constexpr std::string_view kYjYw0000 = R"(CREATE TABLE YJ_YW0000 (
  YJDJH0 NUMBER(12) NOT NULL,
  BRID00 NUMBER(12),
  ZYGHID NUMBER(12),
  MZZYBZ VARCHAR2(1),
  ZLXMID NUMBER(12),
  SL0000 NUMBER(10,2) DEFAULT 1,
  ZXSL00 NUMBER(10,2) DEFAULT 0,
  CXSL00 NUMBER(10,2) DEFAULT 0,
  KDKSBH NUMBER(8),
  KDYS00 NUMBER(8),
  KDRQ00 VARCHAR2(8),
  KDSJ00 VARCHAR2(8),
  YJKSBH NUMBER(8),
  LRRY00 NUMBER(8),
  XMZT00 VARCHAR2(1) DEFAULT '0',
  YJLRBZ VARCHAR2(1),
  FJDJBZ VARCHAR2(1) DEFAULT '0',
  ZJE000 NUMBER(12,2) DEFAULT 0,
  SFDJH0 NUMBER(12),
  CXDJH0 NUMBER(12),
  SFZF00 VARCHAR2(1) DEFAULT '0',
  SJBBMC VARCHAR2(100),
  TQPC00 NUMBER(12),
  BQZY00 VARCHAR2(200),
  BWMC00 VARCHAR2(60),
  BGURL0 VARCHAR2(200),
  YXURL0 VARCHAR2(200),
  YZMXID NUMBER(12),
  TFSQ00 VARCHAR2(1) DEFAULT '0',
  SQCXSL NUMBER(10,2),
  CONSTRAINT PK_YJ_YW0000 PRIMARY KEY (YJDJH0)
))";

// Fee lines: ZJE000 = JJJE00 x SFCS00 x SFXS00 to the cent. SFXS00 is the
// count a line refund gives back in; CXSL00 counts what was given back. A
// reversing order's line has a negative SFXS00 and names in CXJJID the line
// it gives back.
constexpr std::string_view kYjYwjj00 = R"(CREATE TABLE YJ_YWJJ00 (
  ID0000 NUMBER(12) NOT NULL,
  YJDJH0 NUMBER(12) NOT NULL,
  SFXMID NUMBER(12),
  JJJE00 NUMBER(12,4) DEFAULT 0,
  SFCS00 NUMBER(10,2) DEFAULT 1,
  SFXS00 NUMBER(6,4) DEFAULT 1,
  ZJE000 NUMBER(12,2) DEFAULT 0,
  ZFJE00 NUMBER(12,2) DEFAULT 0,
  CXSL00 NUMBER(10,4) DEFAULT 0,
  YPNM00 NUMBER(12),
  WZTXM0 VARCHAR2(50),
  PCTXM0 VARCHAR2(50),
  BZYPNM NUMBER(12),
  YPSXRQ VARCHAR2(8),
  GHDWNM NUMBER(8),
  YFBMBH NUMBER(8),
  CXJJID NUMBER(12),
  CONSTRAINT PK_YJ_YWJJ00 PRIMARY KEY (ID0000)
))";

// Outgoing message queue of surgery events. FSBZ00: '0' unsent, '1' sent,
// '2' failed with the error text in BZ0000.
constexpr std::string_view kYjDfssqd = R"(CREATE TABLE YJ_DFSSQD (
  ID0000 NUMBER(12) NOT NULL,
  YJDJH0 NUMBER(12),
  XMZT00 VARCHAR2(2),
  FSBZ00 VARCHAR2(1) DEFAULT '0',
  FSCJ00 VARCHAR2(40),
  JSXT00 VARCHAR2(20),
  JSMK00 VARCHAR2(40),
  CZBZ00 VARCHAR2(1) DEFAULT '0',
  BZ0000 VARCHAR2(500),
  CZRQ00 VARCHAR2(19),
  CONSTRAINT PK_YJ_DFSSQD PRIMARY KEY (ID0000)
))";

}  // namespace

const std::vector<DdlObject>& yjTableDdl() {
    static const std::vector<DdlObject> objects = {
        {ObjectKind::Table, "YJ_YW0000", kYjYw0000},
        {ObjectKind::Index, "IX_YJ_YW0000_ZYGHID", "CREATE INDEX IX_YJ_YW0000_ZYGHID ON YJ_YW0000 (ZYGHID, XMZT00)"},
        {ObjectKind::Index, "IX_YJ_YW0000_BRID00", "CREATE INDEX IX_YJ_YW0000_BRID00 ON YJ_YW0000 (BRID00)"},
        {ObjectKind::Index, "IX_YJ_YW0000_CXDJH0", "CREATE INDEX IX_YJ_YW0000_CXDJH0 ON YJ_YW0000 (CXDJH0)"},
        {ObjectKind::Index, "IX_YJ_YW0000_SFDJH0", "CREATE INDEX IX_YJ_YW0000_SFDJH0 ON YJ_YW0000 (SFDJH0)"},

        {ObjectKind::Table, "YJ_YWJJ00", kYjYwjj00},
        {ObjectKind::Index, "IX_YJ_YWJJ00_YJDJH0", "CREATE INDEX IX_YJ_YWJJ00_YJDJH0 ON YJ_YWJJ00 (YJDJH0)"},
        {ObjectKind::Index, "IX_YJ_YWJJ00_CXJJID", "CREATE INDEX IX_YJ_YWJJ00_CXJJID ON YJ_YWJJ00 (CXJJID)"},

        {ObjectKind::Table, "YJ_CFXX00", R"(CREATE TABLE YJ_CFXX00 (
  CFLSH0 VARCHAR2(20) NOT NULL,
  CFZT00 VARCHAR2(1) DEFAULT '0',
  BRID00 NUMBER(12),
  CONSTRAINT PK_YJ_CFXX00 PRIMARY KEY (CFLSH0)
))"},
        {ObjectKind::Table, "YJ_BRGMJL", R"(CREATE TABLE YJ_BRGMJL (
  ID0000 NUMBER(12) NOT NULL,
  BRID00 NUMBER(12) NOT NULL,
  YPMC00 VARCHAR2(100),
  ZCBZ00 VARCHAR2(1) DEFAULT 'N',
  JLRQ00 VARCHAR2(8),
  CONSTRAINT PK_YJ_BRGMJL PRIMARY KEY (ID0000)
))"},
        {ObjectKind::Index, "IX_YJ_BRGMJL_BRID00", "CREATE INDEX IX_YJ_BRGMJL_BRID00 ON YJ_BRGMJL (BRID00)"},

        {ObjectKind::Table, "YJ_DFSSQD", kYjDfssqd},
        {ObjectKind::Index, "IX_YJ_DFSSQD_YJDJH0", "CREATE INDEX IX_YJ_DFSSQD_YJDJH0 ON YJ_DFSSQD (YJDJH0, JSXT00)"},

        {ObjectKind::Table, "YJ_ESBRZ0", R"(CREATE TABLE YJ_ESBRZ0 (
  ID0000 NUMBER(12),
  YJDJH0 NUMBER(12),
  CZY000 NUMBER(8),
  FSXX00 CLOB,
  JSXX00 CLOB,
  CZLX00 VARCHAR2(2),
  XXLYB0 VARCHAR2(20),
  JSXT00 VARCHAR2(20),
  CZRQ00 VARCHAR2(19)
))"},

        // Patient lab summary shown by the surgery workbench.
        {ObjectKind::Table, "YJ_BRJYJG", R"(CREATE TABLE YJ_BRJYJG (
  BRID00 NUMBER(12) NOT NULL,
  CRBXX0 VARCHAR2(200),
  PSJG00 VARCHAR2(100),
  HSJYJG VARCHAR2(100),
  JYRQ00 VARCHAR2(8),
  CONSTRAINT PK_YJ_BRJYJG PRIMARY KEY (BRID00)
))"},
    };
    return objects;
}

}  // namespace schema::ddl
