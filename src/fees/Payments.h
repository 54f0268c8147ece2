#pragma once

// The payments of a show, in its own table catdata/<club><NNNNN>paid.dbf: whose
// (Owner_Key), when, how much (whole cents), how, and the cheque number or transaction
// and a note. A payment taken back is marked deleted, as records are, and counts no more.

#include <cstdint>
#include <string>
#include <vector>

#include "entries/CsvImport.h"

namespace bw {

class Journal;
class Tdmod;

enum class PaymentMethod { Cheque, Cash, Card, BankTransfer, OnlineService };
inline constexpr PaymentMethod kPaymentMethods[] = {PaymentMethod::Cheque, PaymentMethod::Cash, PaymentMethod::Card,
                                                    PaymentMethod::BankTransfer, PaymentMethod::OnlineService};
// "Cheque", "Cash", "Card", "Bank transfer", "Online service": as stored and shown.
const char* methodName(PaymentMethod method);
// The method a stored or typed name gives (letter case ignored); Cheque for a name that
// is none of them (a table another program wrote).
PaymentMethod methodNamed(const std::string& name, bool* known = nullptr);

struct Payment {
    uint32_t recno = 0;        // its record in the payments table (0: not stored yet)
    std::string ownerKey;      // Owner_Key of the exhibitor
    std::string date;          // YYYYMMDD
    int64_t cents = 0;         // a refund is below 0
    PaymentMethod method = PaymentMethod::Cheque;
    std::string reference;     // cheque number, transaction, ...
    std::string note;
};

// One sentence naming what is wrong with a payment about to be stored (no exhibitor, no
// date or one that is no date, an amount of 0); "" when nothing is.
std::string Payment_Problem(const Payment& p);

// Every payment of a show not marked deleted, in the order entered.
std::vector<Payment> Read_Payments(Tdmod& m, const std::string& clubId, int showNum);
// Stores a payment (DataError with Payment_Problem's sentence when it is wrong); returns
// its record number.
uint32_t Add_Payment(Tdmod& m, const std::string& clubId, int showNum, const Payment& p);
// Stores many at once (each checked first: nothing is stored when one is wrong).
void Add_Payments(Tdmod& m, const std::string& clubId, int showNum, const std::vector<Payment>& payments);
// Marks the payment of record recno deleted.
void Delete_Payment(Tdmod& m, const std::string& clubId, int showNum, uint32_t recno);

// For an import of entries: a copy of the open show's payments with the rows' amounts
// added (method online service, dated today, reference "Import row N"), staged in the
// import's journal so that it replaces the payments together with the entries.
void Stage_ImportPayments(Tdmod& m, Journal& journal, const std::vector<ImportOptions::Payment>& payments,
                          const std::string& today, const std::string& fileName);
// What an import of the file fileName (its name, for the payments' note) is given as
// ImportOptions::stagePayments: the payments dated today.
decltype(ImportOptions::stagePayments) Import_Payments(Tdmod& m, const std::string& fileName);

} // namespace bw
