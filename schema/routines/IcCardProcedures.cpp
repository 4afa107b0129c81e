// The card register: taking cards of earlier card systems into it.

#include "schema/routines/RoutineGroups.h"

#include "schema/routines/RoutineSupport.h"

namespace schema::routines {

namespace {

// Takes a card into the register in the given state (a card of an earlier
// system comes in blank, '0'). A card already registered is refused.
void registerCard(Database& db, ProcedureArgs& args) {
    const QString cardNumber = textArg(args, "PICKH00");
    const QString chipType = textArg(args, "PXPLX00");
    QString state = textArg(args, "PZT0000");
    if (state.isEmpty()) state = QStringLiteral("0");
    if (cardNumber.isEmpty()) throw Refusal{QStringLiteral("卡号不能为空"), {}};
    if (!chipType.isEmpty() && chipType != QLatin1String("SLE4442") && chipType != QLatin1String("SLE4428"))
        throw Refusal{QStringLiteral("芯片类型[%1]无效").arg(chipType), {}};
    if (rowExists(db, "select 1 from IC_YHXX00 where ICKH00=:ICKH00", {{"ICKH00", Value(cardNumber)}}))
        throw Refusal{QStringLiteral("卡号[%1]已入库").arg(cardNumber), {}};
    db.execute("insert into IC_YHXX00 (ICKH00, ICKNBH, KLDH00, ZT0000) values (:ICKH00, :ICKNBH, :KLDH00, :ZT0000)",
               {{"ICKH00", Value(cardNumber)},
                {"ICKNBH", args.in("PICKNBH")},
                {"KLDH00", args.in("PKLDH00")},
                {"ZT0000", Value(state)}});
}

}  // namespace

void registerIcCardProcedures(Database& db) {
    db.registerProcedure("SP_IC_ICKRK0",
                         flaggedProcedure({"PICKH00", "PICKNBH", "PZT0000", "PKLDH00", "PXPLX00", "PCZY000"},
                                          {"PZXCGBZ", "PTSXX00"}, OutcomeNames{"PZXCGBZ", "PTSXX00", ""},
                                          registerCard));
}

}  // namespace schema::routines
