/*
 * Writes the module's system parameter table from a fixed list, one row per entry in the list's
 * order, holding the parameter name and its default. writeSystemSettings is the only function
 * outside the anonymous namespace. It keeps no state, so each call writes every row again.
 */
#include "schema/demo/DemoContext.h"
#include "schema/demo/RowWriter.h"

// Every system parameter the module reads, with its default value, so an
// administrator sees each setting in XT_XTCS00 and can change it there.
// Parameters without a default are listed with an empty value, which the
// module treats as not set.

namespace schema::demo {

namespace {

using platform::db::Value;

// One row of XT_XTCS00: name goes to NAME00 and value to VALUE0.
struct Parameter {
    // Each name is written exactly as given, case included, so "YJ_Medicalinfo" keeps its mixed
    // case.
    const char* name;
    const char* value;  // nullptr: no default
};

// The order here is the order in which rows are written, and adding an entry adds a row with
// nothing else in this file to edit. Values are kept as strings even where they look numeric, such
// as "15922386" or "-1". Compound ones like "0|0" or "1|0" stay a single string.
constexpr Parameter kParameters[] = {
        {"XT_SQLPLUSSECURLEVEL", "0"},
        {"XT_INPUTEDITCOLOR", "15922386"},
        {"XT_READONLYEDITCOLOR", "10747644"},
        {"XT_FORMBACKCOLOR", nullptr},
        {"XT_DBGRIDEHCOLOR", "15922386"},
        {"XT_DBGRIDORIGCOLOR", "16777215"},
        {"XT_CXGRIDSINGLECOLOR", "16640989"},
        {"XT_CXGRIDDOUBLECOLOR", "16777215"},
        {"XT_TREEVIEWCOLOR", "16777215"},
        {"SF_JKDJSSFZHSFXZSBW", "N"},
        {"SS_MZSFDL", "Y"},
        {"SS_KSSFXT", "Y"},
        {"SS_MZKSDL", "Y"},
        {"SS_SSAPBZDYID", "1"},  // the schedule sheet of PrintTemplates.cpp
        {"SS_SSAP_BRLLXSBG", "N"},
        {"SS_SSAP_SFMRZDSX", "Y"},
        {"SS_SSAPMRDQRQ", "N"},
        {"SS_SSAPMRYYRQ", nullptr},
        {"SS_SSAPCXMZAPXSBKS", "N"},
        {"SS_APYHPBKS", nullptr},
        {"SS_SSSQSFXSCW", "N"},
        {"SS_SQZDSFZDY", "N"},
        {"SS_SSSQSFBBTSJ", "N"},
        {"SS_ZXSWFYSSXM", "N"},
        {"SS_BQSSSQSFMSXSS", "N"},
        {"SS_SSYJYWSQKS", "-1"},
        {"ZS_YAPSSSFKYSC", "N"},
        {"SS_SFYFSZT", "N"},
        {"SFXSGRQKHSSSC", "N"},
        {"ZS_SSTHSFXG", "N"},
        {"ZS_MZFFSFBT", "N"},
        {"ZS_SSSFXYADJSHFS", nullptr},
        {"ZS_KDTSSSJFGD", "23:59:59"},
        {"SS_LSCLSFXZ", "Y"},
        {"SS_CFLRXGBCKCXX", "N"},
        {"XK_SXSQBGDJ", "0"},
        {"XK_SFZDJYJG", "N"},
        {"XK_BMBH00", "0"},
        {"YZHDSFQR", "Y"},
        {"SS_SSDJSFBXSWAPSQD", nullptr},
        {"SS_MZAPHSFYXZJXMZTZ", "0"},
        {"XT_SFQYBRAFYFKCZMS", "0"},
        {"SS_MZKDKSPDYXGH", "0"},
        {"SS_SSMCZDYSR", "N"},
        {"SS_SSQKYHDJSFWK", "N"},
        {"SS_SHDJMRSSSC", "N"},
        {"SS_SHDJSSDJSFBT", "N"},
        {"SS_SHDJSFXZSSRQDYRYRQ", nullptr},
        {"SS_SHDJSFXZJSSJXYDQ", "Y"},
        {"SS_WFSFYSSDJSFKSC", "N"},
        {"SS_SSMZAPSFYXHBCZ", "0"},
        {"SS_WAPSSSFBXBCZYZXYJ", "1"},
        {"SS_WAPSSTCSFZDSC", "0"},
        {"SS_SSXXWHSFXYBBDJ", "0"},
        {"SS_DSFSSSQDURL", "N"},
        {"SS_SSTCSFXGWZFX", "N"},
        {"SS_SSXXWHCXSJLX", "0"},
        {"SS_ESBFWDZKS", "N"},
        {"YJ_Medicalinfo", "N"},
        {"YJ_SFXSYWGMSHFYWGMS", "0"},
        {"SS_SSXXWHZDSXJGFZS", "60"},
        {"SS_SSAPQSFDYCM3000", "N"},
        {"SS_SHDJSFBT", "0"},
        {"SS_YXSSTZDDYDSSZT", "1"},
        {"SS_SSTZDMBID", "3"},  // the workbench's notification sheet of PrintTemplates.cpp
        {"SS_SSJSDMBID", "4"},  // the workbench's transfer sheet of PrintTemplates.cpp
        {"SS_BLTMMBID", "5"},  // the fee pricing form's pathology label of PrintTemplates.cpp
        {"SS_MJCFJMBID", "6"},  // the prescription form's narcotic sheet of PrintTemplates.cpp
        {"SS_MJCYLMBID", "7"},  // the narcotic sheet's remainder print of PrintTemplates.cpp
        {"SS_SSWHBGZTYS", "0"},
        {"SS_WAPBRBXGHSXX", "0"},
        {"SS_SSYJDDY", "N"},
        {"SS_HTDZBLURL", nullptr},
        {"SS_SSJJDFWDZ", "0"},
        {"SS_WSFSSSFTSDAPJMCX", "N"},
        {"YJ_YJGHZDBTGN", "0|0"},
        {"SF_SFQYMST", "N"},
        {"SS_MDSDSMJLDJK", "N"},
        {"SS_FYHJJMSFXSXMBZX", "N"},
        {"YS_SFXMKQYY", "N"},
        {"SS_SSMZFYHJKDYS", "0"},
        {"SS_FYHJMKSFXSMZSSLB", "1"},
        {"SS_JCSSFXS", "0"},
        {"SS_SFBTSZDZJZDYSS", "N"},
        {"SF_SFQYTJXTSFJK", nullptr},
        {"SS_KDYSSFMRDLKS", "N"},
        {"SS_SSDGQTS", "0"},
        {"SS_SQZTSSJXHJ", "1|0"},
        {"SS_ZDYSSSFYXHJ", "1"},
        {"SS_SSFYSFZLXMCLYQK", nullptr},
        {"SS_FYHJSFYXSFXMKD", nullptr},
        {"XT_FJGYXMID", "-1"},
        {"SS_DYSFXMSFYXSC", nullptr},
        {"SS_JYXMMRZXKS", nullptr},
        {"SS_JCPTGHZSWSDL", nullptr},
        {"SS_SSCFHJZDLRYPSL", nullptr},
        {"SS_DMCFYZZJBH", nullptr},
        {"SS_DMJCFSFGXBRZJBH", nullptr},
        {"SS_CFKFJZ_MZ", "N"},
        {"SS_CFKFJZ_ZY", "N"},
        {"SS_KSCFHJDCXM", nullptr},
        {"YF_BYDCZSFXSTYD", nullptr},
        {"YJ_KGZLXMTCSFMRCX", nullptr},
        {"SS_TYZLXMSRSFYXWCXM", nullptr},
        {"SS_XSHCKSKC", nullptr},
        {"SS_SSFYHJZLXMDXSZ", nullptr},
        {"SS_WQLGWZTS", nullptr},
        {"SS_GTGZKFSFBH", "Y"},
        {"SS_GHPCMSYUDI", "0"},
        {"GY_WPLYLB", nullptr},
        {"BQ_FQMZKYZKSBHCL", nullptr},
        {"YZ_XZHDHS", nullptr},
        {"XT_SGLRKH", nullptr},
        {"SF_ESBFWDZKS_MODE", "0|1"},
        {"XT_ZDYBBMRRQWQYTDDBBID", "-1"},
};

}  // namespace

// Builds one RowWriter for the table and reuses it for every entry.
void writeSystemSettings(DemoContext& context) {
    // The column list fixes the order of each write's two values, name first.
    RowWriter rows(context.db, "XT_XTCS00", {"NAME00", "VALUE0"});
    // A nullptr default becomes a default-constructed Value. So {"XT_FORMBACKCOLOR", nullptr}
    // writes that name with no value, while {"SS_SSAPBZDYID", "1"} writes the string "1". The loop
    // covers every entry, with or without a default.
    for (const auto& p : kParameters) rows.write({p.name, p.value ? Value(p.value) : Value()});
}

}  // namespace schema::demo
