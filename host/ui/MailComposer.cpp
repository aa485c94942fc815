// The mail composer stand-in: its page, the hand-over to the mail program and the record.
#include "host/ui/MailComposer.h"

#include <optional>

#include "host/foundation/Log.h"
#include "host/foundation/PercentEncoding.h"
#include "host/runtime/Runtime.h"
#include "host/services/ServiceRecorder.h"
#include "host/ui/Application.h"
#include "host/ui/Button.h"
#include "host/ui/Label.h"
#include "host/ui/Window.h"

namespace host {

namespace {

// Process-wide settings shared by every composer: the can-send answer and, once a test installs
// one, the recorder of shown mails.
struct ComposerSettings {
  bool canSend = true;
  std::optional<ServiceRecorder<MailComposer::Mail>> shown;
};

ComposerSettings& settings() {
  // A function-local static, built on first use.
  static ComposerSettings s;
  return s;
}

std::shared_ptr<Label> pageLabel(Rect frame, const std::string& text, const char* font, float size, int lines,
                                 const std::string& identifier) {
  auto label = std::make_shared<Label>(frame);
  label->setFont(FontDescriptor::named(font, size));
  label->setTextColor(Color::rgb255(30, 30, 30));
  label->setNumberOfLines(lines);
  label->setText(text);
  label->setAccessibilityIdentifier(identifier);
  return label;
}

}  // namespace

bool MailComposer::canSendMail() { return settings().canSend; }

void MailComposer::setCanSendMail(bool can) { settings().canSend = can; }

// emplace replaces any recorder already installed, so earlier entries are dropped and recording
// starts afresh with the new capacity.
void MailComposer::recordCalls(std::size_t capacity) { settings().shown.emplace(capacity); }

std::vector<MailComposer::Mail> MailComposer::shownMails() {
  const auto& shown = settings().shown;
  return shown ? shown->entries() : std::vector<Mail>();
}

void MailComposer::reset() {
  // Field by field: assigning a fresh settings object makes the optimiser warn about the empty recorder.
  settings().canSend = true;
  // With the default capacity this leaves a recorder installed, so mails keep being recorded after
  // a reset.
  recordCalls();
}

void MailComposer::setMessageBody(const std::string& body, bool) { mail_.body = body; }

std::string MailComposer::mailtoURL(const Mail& mail) {
  std::string to;
  // Recipients are joined with a bare comma, with none before the first; two recipients give
  // "mailto:<first>,<second>?subject=…&body=…", and subject and body appear even when empty.
  for (const std::string& r : mail.recipients) to += (to.empty() ? "" : ",") + percentEncode(r, "@");
  return "mailto:" + to + "?subject=" + percentEncode(mail.subject) + "&body=" + percentEncode(mail.body);
}

void MailComposer::loadView() {
  Window* key = Window::keyWindow();
  // Without a key window the page is laid out for a 320 by 480 screen.
  Rect screen = key ? key->bounds() : Rect(0, 0, 320, 480);
  float w = screen.size.width;
  auto page = std::make_shared<View>(screen);
  page->setBackgroundColor(Color::white());
  auto bar = std::make_shared<View>(Rect(0, 0, w, 64));
  bar->setBackgroundColor(Color::rgb255(242, 242, 247));
  page->addSubview(bar);

  // Buttons hold the composer weakly, so they do not keep it alive; a tap after it is gone does
  // nothing.
  std::weak_ptr<Object> weakSelf = weak_from_this();
  // Captures bar by reference; it is only called just below, while bar is alive.
  auto barButton = [&](Rect frame, const char* title, const char* identifier,
                       void (MailComposer::*action)()) {
    auto b = std::make_shared<Button>(frame);
    b->setTitle(title);
    b->setTitleColor(Color::rgb255(0, 122, 255));
    b->setAccessibilityIdentifier(identifier);
    b->addAction(kControlEventTouchUpInside, [weakSelf, action](Control&) {
      if (auto self = std::static_pointer_cast<MailComposer>(weakSelf.lock())) ((*self).*action)();
    });
    bar->addSubview(b);
  };
  barButton(Rect(8, 20, 72, 36), "Cancel", "mailCancel", &MailComposer::cancelButtonPressed);
  // Send sits 8 points from the right edge: its 72-point frame starts at w - 80.
  barButton(Rect(w - 80, 20, 72, 36), "Send", "mailSend", &MailComposer::sendButtonPressed);

  std::string to;
  // The page shows recipients joined with ", ", unlike the URL's bare commas.
  for (const std::string& r : mail_.recipients) to += (to.empty() ? "" : ", ") + r;
  page->addSubview(pageLabel(Rect(16, 76, w - 32, 22), "To: " + to, "Helvetica", 15, 1, "mailTo"));
  page->addSubview(pageLabel(Rect(16, 104, w - 32, 22), "Subject: " + mail_.subject, "Helvetica-Bold", 15, 1,
                             "mailSubject"));
  // The body label has 0 lines (as many as fit) and runs from y 140 to 20 points above the bottom.
  page->addSubview(
      pageLabel(Rect(16, 140, w - 32, screen.size.height - 160), mail_.body, "Helvetica", 15, 0, "mailBody"));
  setView(page);
}

void MailComposer::viewDidAppear(bool) {
  // Each composer is recorded at most once, however often it appears; recorded_ is set even
  // without a recorder, so a recorder installed later misses this composer.
  if (recorded_) return;
  recorded_ = true;
  if (settings().shown) settings().shown->add(mail_);
}

void MailComposer::cancelButtonPressed() { finish(Cancelled); }

void MailComposer::sendButtonPressed() {
  // The result rests only on whether the application accepted the URL.
  if (Application::shared()->openURL(mailtoURL(mail_)))
    finish(Sent);
  else
    finish(Failed, "the mail could not be handed to the mail program");
}

void MailComposer::finish(Result result, const std::string& error) {
  if (finished_) return;
  // Set before the delegate check, so a finish without a delegate still uses up the one report.
  finished_ = true;
  auto delegate = delegate_.lock();
  if (!delegate) {
    logWrite("MailComposer: finished with no delegate to tell\n");
    return;
  }
  auto self = std::static_pointer_cast<MailComposer>(shared_from_this());
  // Arguments: the composer as a shared pointer, the result as its enum number (Sent is 2), and
  // nil in place of an empty error text.
  sendMessage(Value(delegate), "mailComposeController:didFinishWithResult:error:",
              {Value(self), Value(int(result)), error.empty() ? Value() : Value(error)});
}

}  // namespace host
