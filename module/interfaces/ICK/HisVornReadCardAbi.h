#pragma once

// The C interface of the electronic health card library on Linux: a shared
// library (ICK HISVORN setting, "HisVornReadCard.so" beside the host program
// by default) exporting His_ReadCard_Public with C linkage. Texts are GBK,
// zero-terminated, in fixed fields.

extern "C" {

enum HisReadCardKind : int {
    HisReadQrCode = 1,       // a QR code shown by the patient: answers the payment order number
    HisReadVirtualCard = 2,  // the virtual health card: answers the card number
};

struct HisReadCardInput {
    int size;                // sizeof(HisReadCardInput)
    int kind;                // HisReadCardKind
    char operatorId[32];
    char departmentId[32];
};

struct HisReadCardResult {
    int size;                // sizeof(HisReadCardResult), set by the caller
    int success;             // 1 = read
    char cardNumber[64];     // HisReadVirtualCard: the hospital card number
    char orderNumber[64];    // HisReadQrCode: DDLSH0 of BM_JKFHZ0
    char message[256];       // why the read failed
};

// version is the interface version, "9.0". Answers result->success.
using HisReadCardFunction = int(const HisReadCardInput* input, const char* version, HisReadCardResult* result);
inline constexpr const char* kHisReadCardSymbol = "His_ReadCard_Public";
inline constexpr const char* kHisReadCardVersion = "9.0";

}  // extern "C"
