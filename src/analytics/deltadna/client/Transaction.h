#pragma once
// A purchase or exchange: what the player received and spent, with the store's proof of it. The
// id, server and receipt are optional; a transaction without them is recorded without them.

#include <optional>
#include <string>

#include "src/analytics/deltadna/client/Product.h"

namespace Quillmere::ddna {

class Transaction {
public:
    Transaction(std::string name, std::string transactionType, Product received, Product spent)
        : name_(std::move(name)),
          transactionType_(std::move(transactionType)),
          received_(std::move(received)),
          spent_(std::move(spent)) {}

    Transaction& SetTransactionId(std::string id) {
        transactionId_ = std::move(id);
        return *this;
    }
    Transaction& SetServer(std::string server) {
        server_ = std::move(server);
        return *this;
    }
    Transaction& SetReceipt(std::string receipt) {
        receipt_ = std::move(receipt);
        return *this;
    }

    const std::string& name() const { return name_; }
    const std::string& transactionType() const { return transactionType_; }
    const Product& received() const { return received_; }
    const Product& spent() const { return spent_; }
    const std::optional<std::string>& transactionId() const { return transactionId_; }
    const std::optional<std::string>& server() const { return server_; }
    const std::optional<std::string>& receipt() const { return receipt_; }

private:
    std::string name_;
    std::string transactionType_;
    Product received_;
    Product spent_;
    std::optional<std::string> transactionId_;
    std::optional<std::string> server_;
    std::optional<std::string> receipt_;
};

}  // namespace Quillmere::ddna
