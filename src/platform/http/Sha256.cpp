/*
 * Computes SHA-256 digests through the OpenSSL EVP interface and writes them as lower-case hex,
 * either of a string or of a file read in 64 KiB blocks. Both paths share NewSha256Context and
 * FinishHex, and the unique_ptr owners free the context and close the file on every return.
 */
#include "platform/http/Sha256.h"

#include <openssl/evp.h>

#include <array>
#include <cstdio>
#include <memory>

namespace karovi {
namespace {

struct DigestContextDeleter {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using DigestContext = std::unique_ptr<EVP_MD_CTX, DigestContextDeleter>;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

DigestContext NewSha256Context()
{
    DigestContext context(EVP_MD_CTX_new());
    // A context that cannot be set up for SHA-256 is freed and null is returned, so callers only
    // have to test for null.
    if (context && EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1)
        context.reset();
    return context;
}

std::optional<std::string> FinishHex(EVP_MD_CTX* context)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context, digest.data(), &length) != 1)
        return std::nullopt;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    // SHA-256 yields 32 bytes, so 64 digits; the byte 0xAB becomes "ab".
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0x0f];
    }
    return hex;
}

}  // namespace

std::string Sha256Hex(std::string_view data)
{
    DigestContext context = NewSha256Context();
    if (!context || EVP_DigestUpdate(context.get(), data.data(), data.size()) != 1)
        return {};
    return FinishHex(context.get()).value_or(std::string());
}

std::optional<std::string> Sha256HexOfFile(const std::string& path)
{
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    DigestContext context = NewSha256Context();
    if (!file || !context)
        return std::nullopt;
    std::array<char, 1 << 16> buffer;
    for (;;) {
        std::size_t count = std::fread(buffer.data(), 1, buffer.size(), file.get());
        if (count > 0 && EVP_DigestUpdate(context.get(), buffer.data(), count) != 1)
            return std::nullopt;
        // A short read means end of file or an error, and ferror below tells the two apart; an
        // empty file breaks out at once and hashes no bytes.
        if (count < buffer.size())
            break;
    }
    if (std::ferror(file.get()))
        return std::nullopt;
    return FinishHex(context.get());
}

}  // namespace karovi
