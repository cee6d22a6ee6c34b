/*
 * Pins down the XML text of a string-to-string dictionary and checks that reading the text
 * restores the same pairs in the same order. Helpers build a dictionary from pairs, list its
 * contents in iteration order and spell out the expected item markup. Small derived stores
 * override the write and read hooks, which run after the items and let a store put more into the
 * same element. Faults while reading end up in the log and leave a partial dictionary, while
 * faults while writing are logged and thrown as well. The same stores also go through the document
 * writer, whose bytes must match the direct text output.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "src/persistence/SerializableDictionary.h"
#include "src/persistence/XmlUtility.h"
#include "tests/src/persistence/XmlText.h"

namespace Quillmere {
namespace {

using engine::LogCapture;
using Dictionary = SerializableDictionary<std::string, std::string>;
using Pairs = std::vector<std::pair<std::string, std::string>>;

using test::kBom;

// A store that keeps a note after the items, as the save-slot files do.
class NotedDictionary : public Dictionary {
public:
    static std::string TypeName() { return "NotedDictionary"; }

    std::string note;
    bool failWrite = false;

    // Runs once the items are in place, so the info element follows them. The throw comes before
    // anything is appended, which leaves the element with items but no note.
    void WriteMoreXML(XmlNode& parent) const override {
        if (failWrite) throw std::runtime_error("hook failed");
        parent.AppendElement("info").AppendText(note);
    }

    // Receives the first node after the items by reference and has to move it past what it
    // consumes. A node that is missing or has another name is left where it is, and the base
    // reader reports an element nobody consumed as a read exception.
    void ReadMoreXML(XmlNode& node) override {
        if (!node || node.name() != "info") return;
        note = XmlUtility::ReadElementString(node);
        node = node.nextSibling();
    }
};

// Attributes and mixed content exercise the writer's handling of nodes the records never use.
class AnnotatedDictionary : public Dictionary {
public:
    static std::string TypeName() { return "AnnotatedDictionary"; }

    void WriteMoreXML(XmlNode& parent) const override {
        XmlNode meta = parent.AppendElement("meta");
        meta.AppendAttribute("lang", "en");
        // Holds the characters an attribute value has to escape, quote, angle brackets, ampersand,
        // newline and tab, plus an apostrophe, which is written unchanged.
        meta.AppendAttribute("quote", "\"<>&\n\t'");
        // Text directly inside an element turns off indentation for its whole content, so b and c
        // stay on one line between x and y. The after element that follows shows that normal
        // indentation resumes.
        XmlNode mixed = parent.AppendElement("mixed");
        mixed.AppendText("x");
        mixed.AppendElement("b").AppendElement("c");
        mixed.AppendText("y");
        parent.AppendElement("after");
    }
};

using test::Read;
using test::Xml;

Dictionary Make(const Pairs& pairs) {
    Dictionary d;
    for (const auto& [k, v] : pairs)
        d.Set(k, v);
    return d;
}

// Relies on iteration order, so comparing the result with a Pairs literal checks positions as well
// as keys and values.
Pairs Contents(const Dictionary& d) {
    return Pairs(d.begin(), d.end());
}

// Inserts the strings as they are, so callers pass text that is already escaped, such as "a&amp;b"
// for the key a&b. An empty string becomes a self-closing string element, and the tabs assume that
// the item sits directly below the root.
std::string Item(const std::string& key, const std::string& value) {
    const auto element = [](const std::string& name, const std::string& text) {
        const std::string inner =
            text.empty() ? "\t\t\t<string />\n" : "\t\t\t<string>" + text + "</string>\n";
        return "\t\t<" + name + ">\n" + inner + "\t\t</" + name + ">\n";
    };
    return "\t<item>\n" + element("key", key) + element("value", value) + "\t</item>\n";
}

TEST(XmlDictionary, IsWrittenInTheExactSaveForm) {
    struct Case {
        Pairs pairs;
        std::string expected;
    };
    const std::string root = "SerializableDictionaryOfStringString";
    const std::vector<Case> cases = {
        {{}, "<" + root + " />"},
        {{{"k", "v"}}, "<" + root + ">\n" + Item("k", "v") + "</" + root + ">"},
        {{{"a&b", "<x>"}, {"empty", ""}, {"Score", "12"}},
         "<" + root + ">\n" + Item("a&amp;b", "&lt;x&gt;") + Item("empty", "") +
             Item("Score", "12") + "</" + root + ">"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const Dictionary d = Make(c.pairs);
        // Xml includes the byte order mark, so it is part of the exact form being compared.
        EXPECT_EQ(Xml(d), kBom + c.expected);
        const std::optional<Dictionary> back = Read<Dictionary>(Xml(d));
        ASSERT_TRUE(back);
        EXPECT_EQ(Contents(*back), c.pairs);
    }
}

TEST(XmlDictionary, KeysKeepThePositionWhereTheyWereFirstStored) {
    Dictionary d = Make({{"a", "1"}, {"b", "2"}, {"c", "3"}});
    // Setting an existing key replaces the value in place. Removing b and setting it again appends
    // it, so a, b, c turns into a, c, b, while the later Set of c leaves c in second place.
    d.Set("a", "10");
    EXPECT_EQ(Contents(d), (Pairs{{"a", "10"}, {"b", "2"}, {"c", "3"}}));
    EXPECT_TRUE(d.Remove("b"));
    EXPECT_FALSE(d.Remove("b"));
    d.Set("b", "20");
    d.Set("c", "30");
    EXPECT_EQ(Contents(d), (Pairs{{"a", "10"}, {"c", "30"}, {"b", "20"}}));
    EXPECT_EQ(Contents(*Read<Dictionary>(Xml(d))), Contents(d));

    // Unlike Set, Add refuses a key that is present and leaves its value alone, which is why c
    // still reads 30 below.
    EXPECT_THROW(d.Add("c", "again"), std::invalid_argument);
    d.Add("d", "4");
    std::string value;
    EXPECT_TRUE(d.TryGetValue("c", value));
    EXPECT_EQ(value, "30");
    // A failed lookup leaves the output argument untouched, so value keeps the 30 from the lookup
    // before.
    EXPECT_FALSE(d.TryGetValue("zz", value));
    EXPECT_EQ(value, "30");
    ASSERT_NE(d.Get("d"), nullptr);
    EXPECT_EQ(*d.Get("d"), "4");
    EXPECT_EQ(d.Get("zz"), nullptr);
    // The four are a, c, b and d. Neither the refused Add nor the lookups of zz created an entry.
    EXPECT_EQ(d.size(), 4u);
    d.Clear();
    EXPECT_TRUE(d.empty());
    EXPECT_FALSE(d.ContainsKey("a"));
}

TEST(XmlDictionary, ReaderToleratesLayoutAndStopsAtTheFirstFault) {
    struct Case {
        const char* name;
        std::string inner;  // the content of the dictionary's element; null: an empty element
        Pairs expected;
        bool logged;
    };
    // A valid item placed ahead of the faults below, so those cases also show that what was read
    // before the fault is kept.
    const std::string kv =
        "<item><key><string>a</string></key><value><string>1</string></value></item>";
    // Reading ends at the first fault. In the duplicate key case a and b are stored, the second a
    // fails, and c is not reached although it is well formed. A faulty item adds nothing, even
    // when its key and value were readable, as with the extra element.
    const std::vector<Case> cases = {
        {"compact",
         kv + "<item><key><string>b</string></key><value><string /></value></item>",
         {{"a", "1"}, {"b", ""}},
         false},
        {"spaced and commented",
         "\n  <!-- c -->\n  <item>\n    <key> <string>a</string> </key>\n"
         "    <!-- c --><value>\n<string>1</string></value>\n  </item>\n",
         {{"a", "1"}},
         false},
        {"white space only", "\n\t", {}, false},
        {"duplicate key",
         kv + "<item><key><string>b</string></key><value><string>2</string></value></item>" +
             "<item><key><string>a</string></key><value><string>3</string></value></item>" +
             "<item><key><string>c</string></key><value><string>4</string></value></item>",
         {{"a", "1"}, {"b", "2"}},
         true},
        {"value before key",
         kv + "<item><value><string>2</string></value><key><string>b</string></key></item>",
         {{"a", "1"}},
         true},
        {"empty item", kv + "<item />", {{"a", "1"}}, true},
        {"key of another type",
         kv + "<item><key><int>2</int></key><value><string>2</string></value></item>",
         {{"a", "1"}},
         true},
        {"extra element in item",
         kv + "<item><key><string>b</string></key><value><string>2</string></value><x/></item>",
         {{"a", "1"}},
         true},
        {"unknown element after the items", kv + "<other />", {{"a", "1"}}, true},
        {"text among the items", kv + "stray", {{"a", "1"}}, true},
    };
    const std::string root = "SerializableDictionaryOfStringString";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Created anew for each case, so a message from one case cannot satisfy the check of the
        // next.
        LogCapture log;
        const std::optional<Dictionary> d =
            Read<Dictionary>("<" + root + ">" + c.inner + "</" + root + ">");
        // A fault inside the dictionary still yields a dictionary, and the log is the only sign
        // that it is incomplete.
        ASSERT_TRUE(d);
        EXPECT_EQ(Contents(*d), c.expected);
        EXPECT_EQ(log.Contains("[ARENA][]: [SDIC] Read Exception "), c.logged);
    }
    EXPECT_TRUE(Read<Dictionary>("<" + root + "/>")->empty());
}

TEST(XmlDictionary, DuplicateKeyIsLoggedWithTheFailureText) {
    LogCapture log;
    const std::optional<Dictionary> d = Read<Dictionary>(
        "<SerializableDictionaryOfStringString>"
        "<item><key><string>a</string></key><value><string>1</string></value></item>"
        "<item><key><string>a</string></key><value><string>2</string></value></item>"
        "</SerializableDictionaryOfStringString>");
    ASSERT_TRUE(d);
    EXPECT_EQ(Contents(*d), (Pairs{{"a", "1"}}));
    // ElementsAre demands exactly one message, so reading must not go on and report further
    // faults. The offending key ends the text.
    EXPECT_THAT(log.messages(),
                testing::ElementsAre("[ARENA][]: [SDIC] Read Exception An item with the same key "
                                     "has already been added. Key: a"));
}

TEST(XmlDictionary, DerivedStoresAddTheirOwnElementsAfterTheItems) {
    NotedDictionary noted;
    noted.Set("k", "v");
    noted.note = "v1.0\nUpdate & go";
    const std::string expected = kBom + "<NotedDictionary>\n" + Item("k", "v") +
                                 "\t<info>v1.0\nUpdate &amp; go</info>\n</NotedDictionary>";
    EXPECT_EQ(Xml(noted), expected);

    const std::optional<NotedDictionary> back = Read<NotedDictionary>(Xml(noted));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->note, noted.note);
    EXPECT_EQ(Contents(*back), (Pairs{{"k", "v"}}));

    {
        LogCapture log;
        // The root is named NotedDictionary, which the base store does not look for, so nothing is
        // read at all. The renamed text below gets past that check and fails later, at the info
        // element.
        EXPECT_FALSE(Read<Dictionary>(expected));
        // The base store knows no "info" element.
        const std::string renamed =
            "<SerializableDictionaryOfStringString><item><key><string>k"
            "</string></key><value><string>v</string></value></item><info>"
            "n</info></SerializableDictionaryOfStringString>";
        EXPECT_EQ(Contents(*Read<Dictionary>(renamed)), (Pairs{{"k", "v"}}));
        EXPECT_TRUE(log.Contains("[SDIC] Read Exception "));
    }

    LogCapture log;
    noted.failWrite = true;
    // The items written before the failure are not the whole dictionary.
    EXPECT_THROW(Xml(noted), std::runtime_error);
    // The failure is logged and then passed on, so the caller learns that the text is unusable.
    EXPECT_THAT(log.messages(),
                testing::ElementsAre("[ARENA][]: [SDIC] Write Exception hook failed"));
}

// Puts an attribute on the dictionary's own element: it belongs in the start tag.
class AttributedDictionary : public Dictionary {
public:
    static std::string TypeName() { return "AttributedDictionary"; }
    void WriteMoreXML(XmlNode& parent) const override {
        // The hook's content comes after the items, yet an attribute has to appear in the start
        // tag ahead of them. Output that goes straight to text must therefore account for it
        // before the items are written out.
        parent.AppendAttribute("lang", "en");
        parent.AppendElement("after").AppendText("x & y");
    }
};

// The dictionary's element built as a DOM and written by the document writer.
template <typename D>
std::string DocumentXml(const D& dictionary) {
    XmlDocument document;
    // TypeName is static and picked through D, so the argument's static type must be the store's
    // own class. Passed as a plain Dictionary, a derived store would get the base element name.
    XmlNode root = document.node().AppendElement(D::TypeName());
    dictionary.WriteXml(root);
    Bytes bytes;
    XmlUtility::WriteDocument(document, bytes);
    return std::string(bytes.begin(), bytes.end());
}

TEST(XmlDictionary, WritingStraightAsTextGivesTheBytesOfTheDocumentWriter) {
    // Covers no pairs, empty keys and values, markup characters, mixed line breaks, control
    // characters, multi-byte UTF-8 and a value of 3002 characters.
    const std::vector<Pairs> contents = {
        {},
        {{"", ""}},
        {{"k", ""}, {"", "v"}},
        {{"a&b<c>", "x < y & \"z\" > 'w'"}, {"lines", "one\r\ntwo\rthree\nfour\tfive"}},
        {{"control", "\x01\x1f\x7f"}, {"UTF-8", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xAE"}},
        {{"envelope", std::string(3000, 'Q') + "=="}, {"CoreVersion", "1"}},
    };
    for (const Pairs& pairs : contents) {
        // The four stores get the same items, so differences between their texts come from the
        // type name and the hook.
        Dictionary plain;
        NotedDictionary noted;
        AnnotatedDictionary annotated;
        AttributedDictionary attributed;
        for (const auto& [k, v] : pairs) {
            plain.Set(k, v);
            noted.Set(k, v);
            annotated.Set(k, v);
            attributed.Set(k, v);
        }
        noted.note = "v1 & more";
        SCOPED_TRACE(std::to_string(pairs.size()) + " pairs");
        EXPECT_EQ(Xml(plain), DocumentXml(plain));
        EXPECT_EQ(Xml(noted), DocumentXml(noted));
        EXPECT_EQ(Xml(annotated), DocumentXml(annotated));
        EXPECT_EQ(Xml(attributed), DocumentXml(attributed));
    }

    Dictionary withNul;
    // The length of 9 counts the NUL between the two words; without it the string would end after
    // Ash and the write would succeed.
    withNul.Set("name", std::string("Ash\0Rowan", 9));
    LogCapture log;
    EXPECT_THROW(Xml(withNul), std::invalid_argument);
    EXPECT_THROW(DocumentXml(withNul), std::invalid_argument);
    EXPECT_THAT(log.messages(),
                testing::ElementsAre(testing::HasSubstr("[SDIC] Write Exception "),
                                     testing::HasSubstr("[SDIC] Write Exception ")));
    // Both ways of writing must fail with the same text, not just the same exception type.
    EXPECT_EQ(log.messages()[0], log.messages()[1]);
}

TEST(XmlDictionary, AttributesAndMixedContentFollowTheStandardLayout) {
    AnnotatedDictionary d;
    d.Set("k", "v");
    // Attributes go on lines of their own, one tab deeper than their element. Newline and tab
    // become character references, since a parser would otherwise normalize them to spaces.
    EXPECT_EQ(Xml(d),
              kBom + "<AnnotatedDictionary>\n" + Item("k", "v") +
                  "\t<meta\n\t\tlang=\"en\"\n\t\tquote=\"&quot;&lt;&gt;&amp;&#xA;&#x9;'\" />\n"
                  "\t<mixed>x<b><c /></b>y</mixed>\n"
                  "\t<after />\n"
                  "</AnnotatedDictionary>");
}

}  // namespace
}  // namespace Quillmere
