// A throw-away TLS identity for the local player service: a fresh P-256 key and a self-signed
// certificate naming 127.0.0.1 and localhost. Clients trust it by loading the certificate's PEM
// file as an extra CA file.
#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <string>

class SelfSignedCertificate {
  public:
    /// Makes a new key and certificate; check valid() before use.
    SelfSignedCertificate();

    bool valid() const { return certificate_ != nullptr && key_ != nullptr; }
    X509* certificate() const { return certificate_.get(); }
    EVP_PKEY* key() const { return key_.get(); }
    /// The certificate (never the key) as PEM text; empty if not valid.
    std::string certificatePem() const;
    /// Writes certificatePem() to a file; false on failure.
    bool writeCertificate(const std::string& path) const;

  private:
    struct FreeX509 {
        void operator()(X509* x) const { X509_free(x); }
    };
    struct FreeKey {
        void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
    };
    std::unique_ptr<X509, FreeX509> certificate_;
    std::unique_ptr<EVP_PKEY, FreeKey> key_;
};
