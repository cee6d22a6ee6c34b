#pragma once
// Stands for an outside analytics service: notes every call in a journal shared by the platforms
// of a test ("DeltaDNA.SendEvent minutesPlayed"), keeps what it was given, and throws from the
// operation named in `throwOn`. Its consent follows the tracking state it was last given, as an
// adapter's does, unless a test sets `consent` itself.

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "src/analytics/IAnalyticsPlatform.h"

namespace quill::test {

class RecordingAnalyticsPlatform : public Quillmere::IAnalyticsPlatform {
public:
    using Platform = Quillmere::Platform;

    RecordingAnalyticsPlatform(Platform bit, std::vector<std::string>& journal)
        : bit(bit), journal(journal) {}

    bool HasConsent() const override { return consent; }
    Platform GetPlatform() const override { return bit; }
    void Initialize() override { Note("Initialize", ""); }
    void SendEvent(const std::string& name, const Quillmere::EventData& data) override {
        Note("SendEvent", name);
        events.emplace_back(name, data);
    }
    void SetProperty(const std::string& name, const Quillmere::AnalyticsValue& value) override {
        Note("SetProperty", name);
        properties.emplace_back(name, value);
    }
    void SendPurchaseEvent(const Quillmere::PurchaseEventData& purchaseData) override {
        Note("SendPurchaseEvent", "");
        purchases.push_back(&purchaseData);
    }
    void SetTrackingState(bool state) override {
        Note("SetTrackingState", state ? "true" : "false");
        consent = state;
    }
    std::string FormatEventName(const std::string& input) const override { return input; }
    std::string FormatEventProperty(const std::string& input) const override { return input; }
    std::string FormatPropertyName(const std::string& input) const override { return input; }
    std::string TypeName() const override {
        return std::string("quill.test.Recording") + Quillmere::FormatEnumName(bit);
    }

    Platform bit;
    std::vector<std::string>& journal;
    bool consent = false;
    std::string throwOn;
    std::vector<std::pair<std::string, Quillmere::EventData>> events;
    std::vector<std::pair<std::string, Quillmere::AnalyticsValue>> properties;
    std::vector<const Quillmere::PurchaseEventData*> purchases;

private:
    void Note(const std::string& operation, const std::string& argument) {
        if (operation == throwOn)
            throw std::runtime_error(std::string(Quillmere::FormatEnumName(bit)) + " " + operation +
                                     " failed");
        std::string entry = std::string(Quillmere::FormatEnumName(bit)) + "." + operation;
        if (!argument.empty()) entry += " " + argument;
        journal.push_back(std::move(entry));
    }
};

}  // namespace quill::test
