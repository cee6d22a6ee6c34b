#pragma once
// A dictionary that keeps its keys in the order they were first stored and has its own XML form:
//
//     <SerializableDictionaryOfStringString>
//         <item>
//             <key><string>K</string></key>      (each element on its own line)
//             <value><string>V</string></value>
//         </item>
//         ...
//     </SerializableDictionaryOfStringString>
//
// Derived stores add elements of their own after the items through WriteMoreXML/ReadMoreXML, and
// name their root by declaring their own static TypeName().
//
// Failures are logged on the empty channel: a write failure ("[SDIC] Write Exception ...", e.g. a
// text holding a NUL) ends the writing and is raised on, so that no caller takes the items
// written so far for the whole; a read failure ("[SDIC] Read Exception ...", e.g. a key given
// twice) is not raised and keeps the pairs read before it, which ReadFailed() tells.

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "src/persistence/XmlNode.h"
#include "src/persistence/XmlUtility.h"

namespace Quillmere {

namespace dictionary_detail {

// Steps over what is not content to a reader: comments, processing instructions, white space.
XmlNode SkipToContent(XmlNode node);
// The next content node must be an element named `name`; returns it.
XmlNode ExpectElement(XmlNode node, std::string_view name, std::string_view within);
// Nothing but non-content may follow inside `within`.
void ExpectEnd(XmlNode node, std::string_view within);
void LogWriteException(std::string_view text);
void LogReadException(std::string_view text);

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};

}  // namespace dictionary_detail

template <typename TKey, typename TValue>
class SerializableDictionary {
    static constexpr bool kTextKeys = std::is_same_v<TKey, std::string>;
    using Hash = std::conditional_t<kTextKeys, dictionary_detail::TextHash, std::hash<TKey>>;
    using Entry = std::pair<TKey, TValue>;

public:
    // Text keys are looked up without making a std::string.
    using KeyArg = std::conditional_t<kTextKeys, std::string_view, const TKey&>;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    SerializableDictionary() = default;
    SerializableDictionary(const SerializableDictionary&) = default;
    SerializableDictionary(SerializableDictionary&&) noexcept = default;
    SerializableDictionary& operator=(const SerializableDictionary&) = default;
    SerializableDictionary& operator=(SerializableDictionary&&) noexcept = default;
    virtual ~SerializableDictionary() = default;

    static std::string TypeName() {
        return "SerializableDictionaryOf" + xml_detail::XmlGenericArgumentName<TKey>() +
               xml_detail::XmlGenericArgumentName<TValue>();
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    bool ContainsKey(KeyArg key) const { return index_.find(key) != index_.end(); }

    const TValue* Get(KeyArg key) const {
        const auto found = index_.find(key);
        return found == index_.end() ? nullptr : &entries_[found->second].second;
    }

    bool TryGetValue(KeyArg key, TValue& value) const {
        const TValue* found = Get(key);
        if (found) value = *found;
        return found != nullptr;
    }

    // An existing key keeps its position.
    template <typename V>
    requires std::constructible_from<TValue, V&&>
    void Set(KeyArg key, V&& value) {
        const auto found = index_.find(key);
        if (found != index_.end())
            entries_[found->second].second = TValue(std::forward<V>(value));
        else
            Append(TKey(key), TValue(std::forward<V>(value)));
    }

    // Throws std::invalid_argument when the key is already present.
    template <typename V>
    requires std::constructible_from<TValue, V&&>
    void Add(KeyArg key, V&& value) {
        if (ContainsKey(key)) {
            if constexpr (kTextKeys)
                throw std::invalid_argument(
                    "An item with the same key has already been added. Key: " + std::string(key));
            else
                throw std::invalid_argument("An item with the same key has already been added.");
        }
        Append(TKey(key), TValue(std::forward<V>(value)));
    }

    bool Remove(KeyArg key) {
        const auto found = index_.find(key);
        if (found == index_.end()) return false;
        const std::size_t position = found->second;
        index_.erase(found);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
        for (auto& [k, p] : index_)
            if (p > position) --p;
        return true;
    }

    void Clear() {
        entries_.clear();
        index_.clear();
    }

    void WriteXml(XmlNode& element) const {
        try {
            for (const auto& [key, value] : entries_) {
                XmlNode item = element.AppendElement("item");
                XmlNode keyElement = item.AppendElement("key");
                WriteStandalone(keyElement, key);
                XmlNode valueElement = item.AppendElement("value");
                WriteStandalone(valueElement, value);
            }
            WriteMoreXML(element);
        } catch (const std::exception& e) {
            // Logged here as the dictionary's own failure, and passed on: items left out would
            // otherwise be saved as a whole dictionary and lost.
            dictionary_detail::LogWriteException(e.what());
            throw;
        }
    }

    // The same form written straight as text, for text keys and values, into the element the
    // writer has just started: the store's dictionary is written on every save, and building its
    // DOM first cost more than all the rest of the XML step. What WriteMoreXML adds still goes
    // through a DOM of its own.
    void WriteXmlText(XmlTextWriter& writer) const
        requires(kTextKeys&& std::is_same_v<TValue, std::string>) {
        try {
            // The hook's additions first, as in the DOM: attributes it puts on the dictionary's
            // element belong in the start tag, before the items.
            XmlDocument extras;
            XmlNode holder = extras.node().AppendElement("extras");
            WriteMoreXML(holder);
            writer.WriteAttributesOf(holder);
            for (const auto& [key, value] : entries_) {
                writer.StartElement("item");
                writer.StartElement("key");
                WriteStandaloneText(writer, key);
                writer.EndElement();
                writer.StartElement("value");
                WriteStandaloneText(writer, value);
                writer.EndElement();
                writer.EndElement();
            }
            writer.WriteChildrenOf(holder);
        } catch (const std::exception& e) {
            dictionary_detail::LogWriteException(e.what());
            throw;
        }
    }

    void ReadXml(XmlNode& element) {
        using dictionary_detail::ExpectElement;
        using dictionary_detail::ExpectEnd;
        using dictionary_detail::SkipToContent;
        readFailed_ = false;
        try {
            if (!element.firstChild()) return;
            XmlNode cursor = SkipToContent(element.firstChild());
            while (cursor && cursor.type() == XmlNodeType::Element && cursor.name() == "item") {
                const XmlNode keyElement = ExpectElement(cursor.firstChild(), "key", "item");
                TKey key = ReadStandalone<TKey>(keyElement);
                const XmlNode valueElement =
                    ExpectElement(keyElement.nextSibling(), "value", "item");
                TValue value = ReadStandalone<TValue>(valueElement);
                ExpectEnd(valueElement.nextSibling(), "item");
                Add(key, std::move(value));
                cursor = SkipToContent(cursor.nextSibling());
            }
            ReadMoreXML(cursor);
            ExpectEnd(cursor, element.name());
        } catch (const std::exception& e) {
            readFailed_ = true;
            dictionary_detail::LogReadException(e.what());
        }
    }

    // Whether the last ReadXml stopped at a failure, keeping only the pairs before it: such a
    // dictionary is not the whole of what was written.
    bool ReadFailed() const { return readFailed_; }

    // Called after the items with the dictionary's element, to append elements of its own.
    virtual void WriteMoreXML(XmlNode& parent) const { (void)parent; }
    // Called after the items with the first content node that follows them (empty when none);
    // an override reads its own elements and moves `node` past them. Anything left after it is a
    // read failure.
    virtual void ReadMoreXML(XmlNode& node) { (void)node; }

private:
    void Append(TKey key, TValue value) {
        index_.emplace(key, entries_.size());
        entries_.emplace_back(std::move(key), std::move(value));
    }

    template <typename T>
    static void WriteStandalone(XmlNode& parent, const T& value) {
        XmlNode element = parent.AppendElement(xml_detail::XmlTypeName<T>());
        xml_detail::WriteContent(element, value);
    }

    static void WriteStandaloneText(XmlTextWriter& writer, const std::string& text) {
        writer.StartElement("string");
        // As the DOM's text would: a NUL cannot be carried, and is refused rather than cut.
        if (text.find('\0') != std::string::npos)
            throw std::invalid_argument("'\\0', hexadecimal value 0x00, is an invalid character.");
        if (!text.empty()) writer.Text(text);
        writer.EndElement();
    }

    template <typename T>
    static T ReadStandalone(const XmlNode& parent) {
        const XmlNode element = dictionary_detail::ExpectElement(
            parent.firstChild(), xml_detail::XmlTypeName<T>(), parent.name());
        T value{};
        xml_detail::ReadContent(element, value);
        dictionary_detail::ExpectEnd(element.nextSibling(), parent.name());
        return value;
    }

    std::vector<Entry> entries_;
    std::unordered_map<TKey, std::size_t, Hash, std::equal_to<>> index_;
    bool readFailed_ = false;
};

}  // namespace Quillmere
