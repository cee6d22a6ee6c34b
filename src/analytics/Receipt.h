#pragma once
// A store receipt as the store hands it over: an outer JSON object naming the store, the
// transaction and a store-specific payload. Member names are matched without regard to letter
// case; a JSON null or a missing member leaves the field absent.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quillmere {

class Receipt {
public:
    class StoreReceiptData {
    public:
        StoreReceiptData(std::optional<std::string> store, std::optional<std::string> transactionId,
                         std::optional<std::string> payload)
            : store_(std::move(store)),
              transactionId_(std::move(transactionId)),
              payload_(std::move(payload)) {}

        // Throws the JSON reader's error (nlohmann::json::exception) when `receiptString` is
        // not a JSON object or a member is of a kind that cannot be read as text.
        static StoreReceiptData Parse(const std::string& receiptString);

        const std::optional<std::string>& store() const { return store_; }
        const std::optional<std::string>& transactionId() const { return transactionId_; }
        const std::optional<std::string>& payload() const { return payload_; }

    private:
        std::optional<std::string> store_;
        std::optional<std::string> transactionId_;
        std::optional<std::string> payload_;
    };

    explicit Receipt(const std::string& receiptString);
    virtual ~Receipt() = default;

    const std::optional<std::string>& transactionId() const { return transactionId_; }

protected:
    using Members = std::vector<std::optional<std::string>>;

    // The text members `names` of the JSON object `text`, in the order of `names`; nullopt when
    // the text is JSON null. Throws the JSON reader's error for text that is not JSON, a value
    // that is neither an object nor null, or a member that is neither text nor null.
    static std::optional<Members> ReadObject(const std::string& text,
                                             std::initializer_list<std::string_view> names);

    // The store payload, for subclasses; throws the JSON reader's error when it is absent.
    const std::string& RequirePayload() const;

    StoreReceiptData storeReceiptData_;

private:
    std::optional<std::string> transactionId_;
};

}  // namespace Quillmere
