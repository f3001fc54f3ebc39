// MD5 through OpenSSL EVP; the one-shot MD5() call is deprecated in OpenSSL 3.
// A failure inside OpenSSL (out of memory) is the only error and throws.
#include "platform/net/Md5.hpp"

#include <memory>
#include <stdexcept>

#include <openssl/evp.h>

namespace varnok {
namespace {

// EVP_md5() makes OpenSSL 3 look the algorithm up in its provider tables at every digest, under
// a lock; fetched once, the same implementation serves every thread (EVP_MD is thread-safe).
const EVP_MD* md5Algorithm() {
  static const std::unique_ptr<EVP_MD, decltype(&EVP_MD_free)> md(
      EVP_MD_fetch(nullptr, "MD5", nullptr), &EVP_MD_free);
  if (!md) throw std::runtime_error("md5: OpenSSL has no MD5");
  return md.get();
}

// A context is cheap to reset but not to make, and may not be shared: one per thread.
EVP_MD_CTX* threadContext() {
  thread_local const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(),
                                                                                 &EVP_MD_CTX_free);
  if (!ctx) throw std::runtime_error("md5: OpenSSL is out of memory");
  return ctx.get();
}

}  // namespace

std::string md5Hex(std::string_view bytes) {
  EVP_MD_CTX* ctx = threadContext();
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_DigestInit_ex2(ctx, md5Algorithm(), nullptr) != 1 ||
      EVP_DigestUpdate(ctx, bytes.data(), bytes.size()) != 1 ||
      EVP_DigestFinal_ex(ctx, digest, &length) != 1)
    throw std::runtime_error("md5: OpenSSL digest failed");

  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex(2 * length, '0');
  for (unsigned int i = 0; i < length; ++i) {
    hex[2 * i] = kHex[digest[i] >> 4];
    hex[2 * i + 1] = kHex[digest[i] & 0x0f];
  }
  return hex;
}

}  // namespace varnok
