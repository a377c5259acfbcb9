/*
 * Makes a short-lived certificate and an HTTPS server that presents it, so that tests can go
 * through real certificate checks without a stored key. The constructor builds and signs the
 * certificate in memory and writes it, without the key, to the PEM file. A client that loads this
 * file as its CA file can verify the server. The object owns both OpenSSL handles and removes the
 * file at the end.
 */
#pragma once

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "sdk/sdk_net_loopback.h"

namespace Orvane::testing {

// A certificate for 127.0.0.1, made at run time and signed by its own key, with the PEM file a
// client is told to trust.
class SelfSignedCertificate {
 public:
  explicit SelfSignedCertificate(std::filesystem::path pemFile) : pemFile_(std::move(pemFile)) {
    key_ = EVP_EC_gen("P-256");
    cert_ = X509_new();
    // Versions count from zero here: 2 means X.509 v3, which extensions require.
    X509_set_version(cert_, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert_), 1);
    // Valid from a minute ago until an hour from now, by the system's time and not by a test's
    // manual clock.
    X509_gmtime_adj(X509_getm_notBefore(cert_), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert_), 3600);
    X509_set_pubkey(cert_, key_);
    X509_NAME* name = X509_get_subject_name(cert_);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert_, name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert_, cert_, nullptr, nullptr, 0);
    // The certificate is its own issuer, hence the CA rights. The address entry is what a client
    // compares with the host it connects to.
    const std::pair<int, const char*> extensions[] = {{NID_basic_constraints, "critical,CA:TRUE"},
                                                      {NID_key_usage, "critical,digitalSignature,keyCertSign"},
                                                      {NID_subject_alt_name, "IP:127.0.0.1"}};
    for (const auto& [nid, value] : extensions) {
      X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
      X509_add_ext(cert_, extension, -1);
      // X509_add_ext() stores a copy, so this one is freed here.
      X509_EXTENSION_free(extension);
    }
    // Has to come last, because the signature covers the fields and extensions set above.
    X509_sign(cert_, key_, EVP_sha256());
    if (FILE* file = std::fopen(pemFile_.c_str(), "w")) {
      PEM_write_X509(file, cert_);
      std::fclose(file);
    }
  }
  ~SelfSignedCertificate() {
    X509_free(cert_);
    EVP_PKEY_free(key_);
    std::error_code ec;
    std::filesystem::remove(pemFile_, ec);
  }
  // A copy would free the same two handles a second time.
  SelfSignedCertificate(const SelfSignedCertificate&) = delete;
  SelfSignedCertificate& operator=(const SelfSignedCertificate&) = delete;

  const std::filesystem::path& pemFile() const { return pemFile_; }
  // An HTTPS server presenting this certificate.
  std::unique_ptr<httplib::Server> MakeServer() const { return std::make_unique<httplib::SSLServer>(cert_, key_); }

 private:
  std::filesystem::path pemFile_;
  EVP_PKEY* key_ = nullptr;
  X509* cert_ = nullptr;
};

}  // namespace Orvane::testing
