#pragma once

// The record the host program hands to the module on every call, shared by
// both sides as a plain C layout. Texts are GBK, zero-terminated; a null
// pointer stands for the empty text. The host owns everything the record
// points to and keeps it valid between calls; the module only reads it.
//
// The field order follows the host's original 32-bit record; with natural
// x86-64 alignment (8-byte pointers) the offsets are the ones written beside
// each field and checked at compile time below.

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// A (name, value) text pair: a personal setting or a system parameter.
typedef struct THostParamPair {
    const char* Name;   //  0
    const char* Value;  //  8
} THostParamPair;       // size 16

typedef struct THostParamList {
    const THostParamPair* Items;  //  0
    int32_t Count;                //  8
} THostParamList;                 // size 16

// One function-rights row: the form class and control it applies to, three
// texts the module does not interpret, and the two flag bytes (non-zero = on).
typedef struct THostRightsRow {
    const char* FormClass;    //  0
    const char* ControlName;  //  8
    const char* Text1;        // 16
    const char* Text2;        // 24
    const char* Text3;        // 32
    uint8_t Visible;          // 40
    uint8_t Enabled;          // 41
} THostRightsRow;             // size 48

// The parameter and rights object, its lists in their order of use.
typedef struct THostParameters {
    THostParamList PersonalSettings;   //  0
    THostParamList SystemParameters;   // 16  searched first
    THostParamList SystemParameters2;  // 32  searched second
    const THostRightsRow* Rights;      // 48
    int32_t RightsCount;               // 56
} THostParameters;                     // size 64

// The value of a configuration entry is a variant: an integer or a text.
enum THostValueKind { HostValueInteger = 0, HostValueText = 1 };

typedef struct THostConfigEntry {
    const char* Section;    //  0
    const char* Key;        //  8
    int32_t ValueKind;      // 16  THostValueKind
    int32_t IntValue;       // 20  when ValueKind is HostValueInteger
    const char* TextValue;  // 24  when ValueKind is HostValueText
} THostConfigEntry;         // size 32

typedef struct THostConfiguration {
    const THostConfigEntry* Entries;  //  0
    int32_t Count;                    //  8
} THostConfiguration;                 // size 16

typedef struct THostRecord {
    const void* Header;                       //   0  header word of the host's object; not read
    int32_t OperatorId;                       //   8  employee number YGBH00
    const char* OperatorCode;                 //  16
    const char* OperatorName;                 //  24
    const void* Reserved1[2];                 //  32  not read
    const char* HospitalId;                   //  48  YYID00
    const char* Reserved2;                    //  56  not used
    int32_t DepartmentId;                     //  64  login department BMBH00
    const char* DepartmentName;               //  72
    const char* SystemCode;                   //  80  XTDM00 of the host's subsystem
    const char* LoginSystemName;              //  88  key of personal grid layouts
    const char* HospitalCode;                 //  96
    const char* HospitalName;                 // 104
    const THostParameters* Parameters;        // 112
    const THostConfiguration* Configuration;  // 120
    const char* ComputerIp;                   // 128
    const char* ComputerMac;                  // 136
    const char* Reserved3;                    // 144  not used
    intptr_t PrintContext;                    // 152  handed unchanged to the report library
    const char* Reserved4;                    // 160  not used
    const char* Reserved5[5];                 // 168  not used
} THostRecord;                                // size 208

#ifdef __cplusplus
}  // extern "C"

static_assert(sizeof(void*) == 8, "the offsets below are those of x86-64");
static_assert(offsetof(THostParamPair, Value) == 8 && sizeof(THostParamPair) == 16);
static_assert(offsetof(THostParamList, Count) == 8 && sizeof(THostParamList) == 16);
static_assert(offsetof(THostRightsRow, Text3) == 32 && offsetof(THostRightsRow, Visible) == 40 &&
              offsetof(THostRightsRow, Enabled) == 41 && sizeof(THostRightsRow) == 48);
static_assert(offsetof(THostParameters, SystemParameters) == 16 &&
              offsetof(THostParameters, SystemParameters2) == 32 && offsetof(THostParameters, Rights) == 48 &&
              offsetof(THostParameters, RightsCount) == 56 && sizeof(THostParameters) == 64);
static_assert(offsetof(THostConfigEntry, ValueKind) == 16 && offsetof(THostConfigEntry, IntValue) == 20 &&
              offsetof(THostConfigEntry, TextValue) == 24 && sizeof(THostConfigEntry) == 32);
static_assert(offsetof(THostConfiguration, Count) == 8 && sizeof(THostConfiguration) == 16);
static_assert(offsetof(THostRecord, OperatorId) == 8);
static_assert(offsetof(THostRecord, OperatorCode) == 16);
static_assert(offsetof(THostRecord, OperatorName) == 24);
static_assert(offsetof(THostRecord, Reserved1) == 32);
static_assert(offsetof(THostRecord, HospitalId) == 48);
static_assert(offsetof(THostRecord, Reserved2) == 56);
static_assert(offsetof(THostRecord, DepartmentId) == 64);
static_assert(offsetof(THostRecord, DepartmentName) == 72);
static_assert(offsetof(THostRecord, SystemCode) == 80);
static_assert(offsetof(THostRecord, LoginSystemName) == 88);
static_assert(offsetof(THostRecord, HospitalCode) == 96);
static_assert(offsetof(THostRecord, HospitalName) == 104);
static_assert(offsetof(THostRecord, Parameters) == 112);
static_assert(offsetof(THostRecord, Configuration) == 120);
static_assert(offsetof(THostRecord, ComputerIp) == 128);
static_assert(offsetof(THostRecord, ComputerMac) == 136);
static_assert(offsetof(THostRecord, Reserved3) == 144);
static_assert(offsetof(THostRecord, PrintContext) == 152);
static_assert(offsetof(THostRecord, Reserved4) == 160);
static_assert(offsetof(THostRecord, Reserved5) == 168);
static_assert(sizeof(THostRecord) == 208);
#endif
