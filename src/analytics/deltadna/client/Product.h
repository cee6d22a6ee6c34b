#pragma once
// What a transaction gives or takes: here, an amount of real money in a currency's smallest units.

#include <cstdint>
#include <optional>
#include <string>

namespace Quillmere::ddna {

class Product {
public:
    struct RealCurrency {
        std::string currencyCode;
        std::int32_t amount = 0;
        friend bool operator==(const RealCurrency&, const RealCurrency&) = default;
    };

    // A second call replaces the first amount.
    Product& SetRealCurrency(std::string currencyCode, std::int32_t amount) {
        realCurrency_ = RealCurrency{std::move(currencyCode), amount};
        return *this;
    }

    const std::optional<RealCurrency>& realCurrency() const { return realCurrency_; }
    bool empty() const { return !realCurrency_; }

private:
    std::optional<RealCurrency> realCurrency_;
};

}  // namespace Quillmere::ddna
