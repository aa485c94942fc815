// The mail composer stand-in: a screen that shows a new mail's recipients, subject and body with
// Cancel and Send buttons ("mailCancel", "mailSend"). Send hands the mail to the desktop's mail
// program (a mailto URL through the application) and reports it sent, or failed when it could not
// be handed over; Cancel reports it cancelled. The delegate hears the outcome as
// "mailComposeController:didFinishWithResult:error:" (the composer, the result number, an error
// text or nil) through the message runtime; closing the screen is the delegate's business.
// Whether this device can send mail at all is a setting (yes by default). The mails that come on
// screen are kept only in a bounded recorder that a test installs. Main thread.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "host/ui/ViewController.h"

namespace host {

class Label;

class MailComposer : public ViewController {
 public:
  enum Result { Cancelled = 0, Saved = 1, Sent = 2, Failed = 3 };

  struct Mail {
    std::vector<std::string> recipients;
    std::string subject;
    std::string body;
  };

  MailComposer() = default;
  std::string runtimeClassName() const override { return "MailComposer"; }

  static bool canSendMail();
  static void setCanSendMail(bool can);

  // The delegate (not retained) that hears how the mail ended.
  void setMailComposeDelegate(const std::shared_ptr<Object>& delegate) { delegate_ = delegate; }
  std::shared_ptr<Object> mailComposeDelegate() const { return delegate_.lock(); }

  void setSubject(const std::string& subject) { mail_.subject = subject; }
  // The body is shown and sent as plain text whatever isHTML says.
  void setMessageBody(const std::string& body, bool isHTML);
  void setToRecipients(std::vector<std::string> recipients) { mail_.recipients = std::move(recipients); }
  const Mail& mail() const { return mail_; }

  void loadView() override;
  void viewDidAppear(bool animated) override;

  void cancelButtonPressed();
  void sendButtonPressed();
  // Tells the delegate the outcome (once; later calls do nothing).
  void finish(Result result, const std::string& error = "");

  // The mailto URL of a mail: recipients, then subject and body percent-encoded.
  static std::string mailtoURL(const Mail& mail);

  // Tests: keeps the mails of the composers that come on screen from now on (the latest capacity).
  static void recordCalls(std::size_t capacity = 256);
  // The mails shown since recordCalls, oldest first (nothing without a recorder).
  static std::vector<Mail> shownMails();
  // Tests: back to "can send", recording afresh.
  static void reset();

 private:
  std::weak_ptr<Object> delegate_;
  Mail mail_;
  bool finished_ = false;
  bool recorded_ = false;
};

}  // namespace host
