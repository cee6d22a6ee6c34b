/*
 * Checks how SerializationUtility turns values into XML, optionally gzip and then AES, and back
 * again, through byte arrays, base64 text and files. The encoded bytes are undone step by step and
 * compared with XML written directly by XmlUtility, since a round trip alone would miss a step
 * skipped in both directions. Content that does not decode gives the caller's default, a value
 * that cannot be serialised is logged and gives no bytes, and a file that cannot be opened throws.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "src/persistence/AESEncryption.h"
#include "src/persistence/Base64.h"
#include "src/util/Record.h"
#include "src/persistence/SerializableDictionary.h"
#include "src/persistence/SerializationUtility.h"
#include "src/persistence/XmlUtility.h"
#include "src/persistence/ZipUtility.h"
#include "tests/support/TestSupport.h"

namespace Quillmere {
namespace {

using engine::LogCapture;
using engine::LogType;
using Dictionary = SerializableDictionary<std::string, std::string>;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// The defaulted comparison lets whole records, and optionals of them, be compared directly. The
// type and field names are also the element names in the hand-written XML below, so renaming one
// here means changing it there.
struct SaveDataWrapper {
    std::optional<std::string> data;
    int version = 0;
    QUILL_RECORD(SaveDataWrapper, data, version)
    friend bool operator==(const SaveDataWrapper&, const SaveDataWrapper&) = default;
};

constexpr std::string_view kMask = "QuillMere!";

// Every call generates new material, so two calls give keys that cannot read each other's data.
// The check is an EXPECT because ASSERT cannot be used in a function that returns a value.
AESEncryption LoadedKey() {
    AESEncryption key;
    EXPECT_TRUE(key.LoadData(AESEncryption::GenerateKeyMaterial(kMask), kMask));
    return key;
}

// The expected plain form, made without going through SerializationUtility.
Bytes XmlOf(const SaveDataWrapper& value) {
    Bytes bytes;
    XmlUtility::ObjectToXMLStream(value, bytes);
    return bytes;
}

Bytes BytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// Copies the pairs in iteration order, so comparing two results also compares the order of the
// entries.
Pairs Contents(const Dictionary& d) {
    return Pairs(d.begin(), d.end());
}

// Each row is decoded by hand first and then read back through the utility, once as a record and
// once as a dictionary.
TEST(SerializationUtility, EveryCombinationOfCompressionAndEncryptionRoundTrips) {
    const AESEncryption key = LoadedKey();
    const AESEncryption noKey;
    const SaveDataWrapper wrapper{"payload & <more>", 3};
    Dictionary dictionary;
    dictionary.Set("Score", "12");
    dictionary.Set("Name", "a<b>&c");

    struct Case {
        bool compress;
        const AESEncryption* encryption;
        const char* name;
    };
    // The last row passes an encryption object that has no key loaded. It must act like a null
    // pointer: the output is compressed but not encrypted.
    const std::vector<Case> cases = {
        {false, nullptr, "plain"},       {true, nullptr, "compressed"},
        {false, &key, "encrypted"},      {true, &key, "compressed and encrypted"},
        {true, &noKey, "no key loaded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes bytes =
            SerializationUtility::SerializeToByteArray(wrapper, c.compress, c.encryption);
        // Compares addresses, so the row with the empty key object is treated as unencrypted.
        const bool encrypted = c.encryption == &key;
        Bytes plain = encrypted ? AESEncryption::Decrypt(bytes, &*key.encryption) : bytes;
        if (encrypted) {
            // AES output comes in whole 16-byte blocks.
            EXPECT_EQ(bytes.size() % 16, 0u);
            EXPECT_NE(plain, bytes);
        }
        if (c.compress) {
            // Makes sure both signature bytes of gzip, 1f 8b, can be read.
            ASSERT_GE(plain.size(), 2u);
            EXPECT_EQ(plain[0], 0x1f);
            EXPECT_EQ(plain[1], 0x8b);
            Bytes unzipped;
            ZipUtility::UnzipBytes(unzipped, plain);
            plain = unzipped;
        }
        EXPECT_EQ(plain, XmlOf(wrapper));

        const std::string text =
            SerializationUtility::SerializeToBase64(wrapper, c.compress, c.encryption);
        // Just the length is compared here; the content of the text is checked by reading it back
        // below.
        EXPECT_EQ(FromStringBase64(text).size(), bytes.size());
        // With an empty default, a failed read cannot be mistaken for a successful one.
        EXPECT_EQ(SerializationUtility::DeserializeFromBase64<SaveDataWrapper>(
                      text, std::nullopt, c.compress, c.encryption),
                  wrapper);
        EXPECT_EQ(SerializationUtility::DeserializeFromByteArray<SaveDataWrapper>(
                      bytes, std::nullopt, c.compress, c.encryption),
                  wrapper);

        const std::optional<Dictionary> back =
            SerializationUtility::DeserializeFromBase64<Dictionary>(
                SerializationUtility::SerializeToBase64(dictionary, c.compress, c.encryption),
                std::nullopt, c.compress, c.encryption);
        ASSERT_TRUE(back);
        EXPECT_EQ(Contents(*back), Contents(dictionary));
    }
}

// The rows cover bad base64, wrong or invalid XML, and readers whose compression or key does not
// match the writer's.
TEST(SerializationUtility, DataThatDoesNotDecodeGivesTheDefault) {
    const AESEncryption key = LoadedKey();
    // A second call, hence a different key from `key`.
    const AESEncryption otherKey = LoadedKey();
    const SaveDataWrapper wrapper{"x", 1};
    const SaveDataWrapper fallback{"default", 7};
    const std::string plain = SerializationUtility::SerializeToBase64(wrapper, false, nullptr);
    const std::string zipped = SerializationUtility::SerializeToBase64(wrapper, true, nullptr);
    const std::string sealed = SerializationUtility::SerializeToBase64(wrapper, true, &key);
    // Declares an entity and uses it in a field. The document must be refused; a reader that
    // expanded it would return a record with "EXPANDED" as its data.
    const std::string doctype =
        ToStringBase64(BytesOf("<!DOCTYPE SaveDataWrapper [<!ENTITY e \"EXPANDED\">]>"
                               "<SaveDataWrapper><data>&e;</data></SaveDataWrapper>"));

    struct Case {
        const char* name;
        std::string text;
        bool compressed;
        const AESEncryption* encryption;
    };
    const std::vector<Case> cases = {
        {"empty text", "", false, nullptr},
        {"not base64", "%%not base64%%", false, nullptr},
        {"base64 of garbage", ToStringBase64(BytesOf("\x01\x02garbage")), true, &key},
        {"no element of the type", ToStringBase64(BytesOf("<Other />")), false, nullptr},
        {"value that does not convert",
         ToStringBase64(BytesOf("<SaveDataWrapper><version>x</version></SaveDataWrapper>")), false,
         nullptr},
        {"entity declaration", doctype, false, nullptr},
        {"compressed read as plain", zipped, false, nullptr},
        {"plain read as compressed", plain, true, nullptr},
        {"encrypted read without key", sealed, true, nullptr},
        {"encrypted read with another key", sealed, true, &otherKey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row is read with two different defaults, which shows that the caller's own default
        // comes back and not a partly filled record.
        EXPECT_EQ(SerializationUtility::DeserializeFromBase64<SaveDataWrapper>(
                      c.text, fallback, c.compressed, c.encryption),
                  fallback);
        EXPECT_EQ(SerializationUtility::DeserializeFromBase64<SaveDataWrapper>(
                      c.text, std::nullopt, c.compressed, c.encryption),
                  std::nullopt);
    }
}

TEST(SerializationUtility, FailureWhileSerialisingIsLoggedAndGivesNoBytes) {
    const quill::test::TempDir dir;
    const std::filesystem::path file = dir.path() / "broken.xml";
    LogCapture log;
    // A zero character is not allowed in XML. The explicit length 3 keeps it in the string, which
    // would otherwise end after "a".
    const SaveDataWrapper broken{std::string("a\0b", 3), 1};
    EXPECT_TRUE(SerializationUtility::SerializeToByteArray(broken, true, nullptr).empty());
    EXPECT_EQ(SerializationUtility::SerializeToBase64(broken, false, nullptr), "");
    { std::ofstream(file) << "old content"; }
    // Failure still empties the file: its old content is gone and no partial XML takes its place,
    // so the size is 0.
    SerializationUtility::SerializeToFile(broken, file, false, nullptr);
    EXPECT_EQ(std::filesystem::file_size(file), 0u);

    // Three failed calls log two entries each, an Error and then the Exception behind it, so the
    // loop walks over them in pairs.
    ASSERT_EQ(log.entries().size(), 6u);
    for (std::size_t i = 0; i < 6; i += 2) {
        EXPECT_EQ(log.entries()[i].type, LogType::Error);
        EXPECT_THAT(log.entries()[i].message,
                    testing::StartsWith("[ARENA][Serialization]: Error on Serialization: '\\0'"));
        EXPECT_EQ(log.entries()[i + 1].type, LogType::Exception);
        EXPECT_THAT(log.entries()[i + 1].message, testing::HasSubstr("invalid character"));
    }
}

TEST(SerializationUtility, FilesHoldTheSerialisedBytes) {
    const quill::test::TempDir dir;
    const AESEncryption key = LoadedKey();
    const std::filesystem::path file = dir.path() / "slot.dat";
    const SaveDataWrapper wrapper{"in a file", 2};
    { std::ofstream(file) << "a longer old content than the new one will be, for sure"; }
    // The file already holds a longer text, so the exact comparison below fails if the old content
    // is not cut off.
    SerializationUtility::SerializeToFile(wrapper, file, false, nullptr);
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
              XmlOf(wrapper));
    EXPECT_EQ(SerializationUtility::DeserializeFromFile<SaveDataWrapper>(file, false, nullptr),
              wrapper);

    SerializationUtility::SerializeToFile(wrapper, file, true, &key);
    EXPECT_EQ(SerializationUtility::DeserializeFromFile<SaveDataWrapper>(file, true, &key),
              wrapper);
    // Without the key the encrypted bytes go straight to gunzip, which rejects them, and the
    // result is empty.
    EXPECT_EQ(SerializationUtility::DeserializeFromFile<SaveDataWrapper>(file, true, nullptr),
              std::nullopt);

    // File access errors are not turned into a default: a missing file throws here, and so does
    // writing into a directory that does not exist.
    EXPECT_THROW(SerializationUtility::DeserializeFromFile<SaveDataWrapper>(dir.path() / "missing",
                                                                            false, nullptr),
                 std::filesystem::filesystem_error);
    EXPECT_THROW(
        SerializationUtility::SerializeToFile(wrapper, dir.path() / "no" / "dir", false, nullptr),
        std::filesystem::filesystem_error);
}

// The second "a" stops the reading, but the pairs read so far are kept: the result holds "a" with
// "1", not "2" and not the default. The log entry is the sign that the dictionary may be
// incomplete.
TEST(SerializationUtility, DictionaryWithADuplicateKeyKeepsThePairsBeforeIt) {
    LogCapture log;
    const std::string xml =
        "<SerializableDictionaryOfStringString>"
        "<item><key><string>a</string></key><value><string>1</string></value></item>"
        "<item><key><string>a</string></key><value><string>2</string></value></item>"
        "</SerializableDictionaryOfStringString>";
    const std::optional<Dictionary> d = SerializationUtility::DeserializeFromBase64<Dictionary>(
        ToStringBase64(BytesOf(xml)), std::nullopt, false, nullptr);
    ASSERT_TRUE(d);
    EXPECT_EQ(Contents(*d), (Pairs{{"a", "1"}}));
    EXPECT_TRUE(log.Contains("[ARENA][]: [SDIC] Read Exception "));
}

}  // namespace
}  // namespace Quillmere
