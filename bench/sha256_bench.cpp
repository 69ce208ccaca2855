// The request digest against OpenSSL's on the 64-byte texts the client signs; compare the raw
// lines of one run for the ratio. OpenSSL is used as a real caller would: the digest fetched
// once and one context reused. It picks SHA instructions when the processor has them; run
// again with OPENSSL_ia32cap=":~0x20000000" for its figure without them (ours uses none).
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdlib>
#include <string>

#include "service/sha256.h"

namespace {

const std::string kText(64, 'k');

void BM_Sha256Hex(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(sha256(kText));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kText.size()));
}
BENCHMARK(BM_Sha256Hex);

void BM_Sha256Raw(benchmark::State& state) {
    unsigned char digest[SHA256::kDigestSize];
    for (auto _ : state) {
        SHA256 ctx;
        ctx.init();
        ctx.update(reinterpret_cast<const unsigned char*>(kText.data()),
                   static_cast<uint32_t>(kText.size()));
        ctx.final(digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kText.size()));
}
BENCHMARK(BM_Sha256Raw);

void BM_OpensslSha256Raw(benchmark::State& state) {
    EVP_MD* md = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    if (md == nullptr || ctx == nullptr) {
        state.SkipWithError("OpenSSL has no SHA-256");
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    for (auto _ : state) {
        EVP_DigestInit_ex(ctx, md, nullptr);
        EVP_DigestUpdate(ctx, kText.data(), kText.size());
        EVP_DigestFinal_ex(ctx, digest, &length);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kText.size()));
    const char* capabilities = std::getenv("OPENSSL_ia32cap");
    state.SetLabel(capabilities ? std::string("OPENSSL_ia32cap=") + capabilities
                                : "every extension the processor has");
    EVP_MD_CTX_free(ctx);
    EVP_MD_free(md);
}
BENCHMARK(BM_OpensslSha256Raw);

}  // namespace
