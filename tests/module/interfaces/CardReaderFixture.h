/*
 * Sets up a session in which a hospital card read can succeed end to end. The constructor installs
 * the data module and host record into Module(), seeds the card kinds, hospital, patient and card
 * rows, and points both library paths at the test library. steer sets environment variables that
 * the test library reads and records their names, so the destructor can unset them and steering
 * never leaks into the next test. Helpers read a patient card and check that the reader's last
 * card was cleared.
 */
#pragma once

#include "../SchemaModuleFixture.h"

#include "module/framework/ModuleState.h"
#include "module/framework/UnitDLLDM.h"
#include "module/interfaces/ICK/TgtICKParam.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <set>
#include <string>

// A session on the reference schema with one patient, her valid card and a
// reader whose card library is the test library (tests/fixtures), steered
// through its environment variables.
class CardReaderFixture : public SchemaModuleFixture {
protected:
    // Matches BRID00 of the seeded patient and ICKH00 of the seeded card below.
    static constexpr qint64 kPatient = 100001;
    static inline const QString kCard = QStringLiteral("3501000001");

    CardReaderFixture() {
        Module().dataModule = std::make_unique<TDLLDM>(db.get());
        Module().hostRecord = host.record();
        // YYK has the prefix '3501', which kCard begins with.
        exec("insert into IC_KLDM00 (KLDH00, KLMC00, KLLB00, KHQZBH, SYBZ00) values"
             " ('YYK', '院内就诊卡', '0', '3501', '1')");
        exec("insert into IC_KLDM00 (KLDH00, KLMC00, KLLB00, KHQZBH, SYBZ00) values ('YGK', '职工卡', '1', null, '2')");
        exec("insert into IC_KLDM00 (KLDH00, KLMC00, KLLB00, KHQZBH, SYBZ00) values ('ALL', '全部', '0', null, '1')");
        exec("insert into IC_YYID00 (YYID00, YYMC00) values ('H01', '第一医院')");
        exec("insert into BM_BRXXB0 (BRID00, BRXM00, BRBLH0, YBID00) values (100001, '李四', 'BL001', 'YB001')");
        // Links kCard to kPatient with internal number N1. The default text "H01|N1|SLE4442|"
        // matches both this N1 and the hospital H01 seeded above.
        exec("insert into IC_YHXX00 (ICKH00, ICKNBH, KLDH00, BRID00, ZT0000) values"
             " ('3501000001', 'N1', 'YYK', 100001, '1')");
        reader.settings().cardLibraryPath = QStringLiteral(TEST_CARD_LIBRARY);
        reader.settings().healthCardLibraryPath = QStringLiteral(TEST_CARD_LIBRARY);
    }

    ~CardReaderFixture() override {
        // Unsets only the names steered in this test, and each name only once.
        for (const std::string& name : steered_) qunsetenv(name.c_str());
    }

    void steer(const std::string& name, const QString& value) {
        qputenv(name.c_str(), value.toUtf8());
        // The set keeps each name once, however often a test steers it.
        steered_.insert(name);
    }

    // The card the test library will report as read.
    void cardInReader(const QString& kind, const QString& number, const QString& text = QStringLiteral("H01|N1|SLE4442|")) {
        steer("TEST_CARD_IC_KIND", kind);
        steer("TEST_CARD_IC_NUMBER", number);
        steer("TEST_CARD_IC_TEXT", text);
    }

    bool readPatientCard() { return reader.ReadCard(kPatientCardKind, cardNumber, patient); }

    // A cleared card needs all three at once: an empty number, patientValue -1 and patientId 0.
    bool lastCardEmpty() const {
        return reader.lastCard().cardNumber.isEmpty() && reader.lastCard().patientValue == -1 &&
               reader.lastCard().patient.patientId == 0;
    }

    TgtICKParam reader;
    QString cardNumber;
    CardPatient patient;

private:
    std::set<std::string> steered_;
};
