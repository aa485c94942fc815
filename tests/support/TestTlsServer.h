// A TLS listener for network tests on 127.0.0.1 at a free port, with a self-signed certificate
// for 127.0.0.1 made at start-up. It completes handshakes (or sees them refused) one connection
// at a time on its own thread and counts both; a client that verifies certificates must refuse
// it. Every socket wait is bounded. Header-only; link OpenSSL::SSL.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "HangLimit.h"

namespace testsupport {

// The constructor makes the certificate and the context, binds the listener and only then starts
// the serving thread. If any of these steps fails, started() is false, port_ stays 0 and no thread
// runs. The destructor sets stop_, and the thread sees it within one 50 ms poll.
class TestTlsServer {
 public:
  // The address's port is left 0, so the kernel picks a free port; getsockname below reads back
  // which one it chose.
  TestTlsServer() {
    if (!makeContext()) return;
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 4) != 0) {
      close(listener_);
      listener_ = -1;
      return;
    }
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // The thread starts last, so serve() sees listener_, port_ and context_ already set.
    thread_ = std::thread([this] { serve(); });
  }

  // The thread is joined before the listener is closed and the context freed, because serve()
  // polls the one and makes connections from the other until it returns.
  ~TestTlsServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) close(listener_);
    SSL_CTX_free(context_);
  }

  bool started() const { return listener_ >= 0; }
  std::string url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + path;
  }
  // Both counters are atomics, so a test can read them while the serving thread still increments
  // them.
  int handshakesCompleted() const { return completed_; }
  int handshakesFailed() const { return failed_; }

 private:
  // Self-signed: the subject name doubles as issuer. The certificate is valid from a minute ago to
  // an hour ahead, so a small clock offset does not fail the handshake. The IP subject-alt-name
  // lets the address check pass, so a verifying client refuses it only because no trusted issuer
  // signed it.
  bool makeContext() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    if (!key || !cert) return false;
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    X509_set_issuer_name(cert, name);
    X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, "IP:127.0.0.1");
    if (san) {
      X509_add_ext(cert, san, -1);
      X509_EXTENSION_free(san);
    }
    // A signing failure still creates the context, but it makes the result false.
    bool ok = X509_sign(cert, key, EVP_sha256()) > 0;
    context_ = SSL_CTX_new(TLS_server_method());
    ok = ok && context_ && SSL_CTX_use_certificate(context_, cert) == 1 &&
         SSL_CTX_use_PrivateKey(context_, key) == 1;
    X509_free(cert);
    EVP_PKEY_free(key);
    return ok;
  }

  // Connections are served one at a time. The 50 ms poll bounds how long a set stop_ goes
  // unnoticed while no client connects.
  void serve() {
    while (!stop_) {
      pollfd p{listener_, POLLIN, 0};
      if (poll(&p, 1, 50) <= 0) continue;
      int client = accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      // Each read and write on the connection waits at most the hang limit, so a stalled client
      // cannot keep the thread, and with it the destructor's join, waiting without end.
      timeval limit{kHangLimit.count(), 0};  // a slow client is not a gone one
      setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
      setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
      SSL* ssl = SSL_new(context_);
      SSL_set_fd(ssl, client);
      // Only a value of 1 is a finished handshake; a client that rejects the certificate aborts
      // it, and that counts as failed.
      if (SSL_accept(ssl) == 1) {
        ++completed_;
        // The Content-Length of 6 is the length of the body "secret"; sizeof reply - 1 leaves out
        // the terminating NUL.
        const char reply[] = "HTTP/1.1 200 OK\r\nContent-Length: 6\r\nConnection: close\r\n\r\nsecret";
        SSL_write(ssl, reply, sizeof reply - 1);
        SSL_shutdown(ssl);
      } else {
        ++failed_;
      }
      // This empties the thread's error queue, so errors from a refused handshake do not carry
      // over to the next connection.
      ERR_clear_error();
      SSL_free(ssl);
      close(client);
    }
  }

  SSL_CTX* context_ = nullptr;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> completed_{0};
  std::atomic<int> failed_{0};
  std::thread thread_;
};

}  // namespace testsupport
