/*
 * Fetches files over HTTP with libcurl's multi interface, without blocking the frame loop. start()
 * either hands a transfer to libcurl or queues a refusal, and a poll registered with the frame
 * loop drives both. Each poll reports refusals, moves data, reports progress and then finishes
 * completed transfers, whose files are committed only on success. Handlers may start or cancel
 * downloads, so lists are detached or entries looked up again around the calls. The poll stays
 * registered just as long as something is pending.
 */
#include "platform/DownloadQueue.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <map>
#include <utility>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/Log.h"

namespace platform {

namespace {

constexpr long kConnectTimeoutSeconds = 20;
// A transfer slower than one byte per second for this long has stalled.
constexpr long kStallSeconds = 60;
constexpr long kMaxRedirects = 10;

std::string lowered(std::string text) {
  // std::tolower is undefined for negative values other than EOF, hence the unsigned char.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return text;
}

bool isWebAddress(const std::string& url) {
  auto colon = url.find("://");
  if (colon == std::string::npos) return false;
  const std::string scheme = lowered(url.substr(0, colon));
  return scheme == "http" || scheme == "https";
}

// The reserved ".invalid" domain names no server: it stands where no address was set up.
bool onReservedHost(const std::string& url) {
  // Parsing the address keeps a path or user name that contains ".invalid" from being taken for
  // the host.
  CURLU* parsed = curl_url();
  if (!parsed) return false;
  char* host = nullptr;
  std::string name;
  if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
      curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
    name = lowered(host);
    curl_free(host);
  }
  curl_url_cleanup(parsed);
  // A fully qualified name may end in a dot: "files.invalid." counts like "files.invalid".
  if (name.ends_with('.')) name.pop_back();
  return name == "invalid" || name.ends_with(".invalid");
}

// A callback that throws must not leave the queue half updated.
template <typename F>
void guarded(const char* what, F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    Log::error(std::string("Download ") + what + " handler failed: " + e.what());
  } catch (...) {
    Log::error(std::string("Download ") + what + " handler failed");
  }
}

// libcurl keeps pointers to this object and its error buffer, so it must not move while the handle
// is in use; the queue therefore holds it by unique_ptr.
struct Transfer {
  Transfer(std::string url, std::filesystem::path target, Downloader::Callbacks callbacks)
      : url(std::move(url)), file(std::move(target)), callbacks(std::move(callbacks)) {}
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
  }

  std::string url;
  AtomicFile file;
  Downloader::Callbacks callbacks;
  CURL* easy = nullptr;
  char error[CURL_ERROR_SIZE] = {};
  bool writeFailed = false;
  std::int64_t received = 0;
  // Starts below any real count, so a first report goes out even while nothing has been received.
  std::int64_t reported = -1;
};

}  // namespace

struct DownloadQueue::State {
  struct Refusal {
    Id id;
    Callbacks callbacks;
    std::string reason;
  };

  CURLM* multi = nullptr;
  std::map<Id, std::unique_ptr<Transfer>> transfers;
  std::vector<Refusal> refused;
  // Ids count up from 1 and are not reused, so a stale id finds no entry instead of another
  // download.
  Id nextId = 1;
  // 0 means that no poll is registered.
  FramePolls::Id pollId = 0;
};

namespace {

std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  if (!transfer->file.write({data, bytes})) {
    transfer->writeFailed = true;
    // Returning fewer bytes than were given makes libcurl abort the transfer. The flag lets
    // failureReason() tell the file's error instead of libcurl's general one.
    return 0;
  }
  transfer->received += static_cast<std::int64_t>(bytes);
  return bytes;
}

void configure(CURL* easy, Transfer& transfer) {
  curl_easy_setopt(easy, CURLOPT_URL, transfer.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are held to the same schemes as the first address, which start() checks itself.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
  // Together with the next option this ends stalled transfers. No limit is set on the total time,
  // so a large file may take as long as it keeps moving.
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
  // Makes a status of 400 or above a failure, so that a server's error page is not stored as the
  // file.
  curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Brevorn");
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.error);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onData);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
}

// The most telling cause comes first: the HTTP status, then the file's own error, then libcurl's
// text. An empty string means success, and finish() relies on that.
std::string failureReason(Transfer& transfer, CURLcode result) {
  long status = 0;
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
  if (result == CURLE_HTTP_RETURNED_ERROR || (result == CURLE_OK && status >= 400))
    return "HTTP status " + std::to_string(status);
  if (transfer.writeFailed) return transfer.file.error();
  if (result != CURLE_OK) return transfer.error[0] ? transfer.error : curl_easy_strerror(result);
  return {};
}

}  // namespace

DownloadQueue::DownloadQueue() : state_(std::make_unique<State>()) {
  // A static local, so libcurl's global start runs once, however many queues are made.
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (!initialised) Log::error("Downloads are unavailable: libcurl did not start");
  state_->multi = curl_multi_init();
}

DownloadQueue::~DownloadQueue() {
  if (state_->pollId) FramePolls::remove(state_->pollId);
  // Easy handles have to leave the multi handle before they are cleaned up, which clearing the map
  // does; the multi handle goes last.
  for (auto& [id, transfer] : state_->transfers)
    curl_multi_remove_handle(state_->multi, transfer->easy);
  state_->transfers.clear();
  if (state_->multi) curl_multi_cleanup(state_->multi);
}

DownloadQueue::Id DownloadQueue::start(const std::string& url, const std::filesystem::path& target,
                                       Callbacks callbacks) {
  // Every call gets an id, refused or not. A refusal is queued and reported by a later poll, so
  // `done` does not run before the caller has the id.
  const Id id = state_->nextId++;
  if (!isWebAddress(url)) {
    refuse(id, url, std::move(callbacks), "only http and https addresses are fetched");
    return id;
  }
  // Never asked and not logged: at every start the placeholder addresses would print a line each.
  if (onReservedHost(url)) {
    queueRefusal(id, std::move(callbacks), "no server at a reserved \".invalid\" host");
    return id;
  }
  auto transfer = std::make_unique<Transfer>(url, target, std::move(callbacks));
  if (!transfer->file.open()) {
    refuse(id, url, std::move(transfer->callbacks), transfer->file.error());
    return id;
  }
  transfer->easy = curl_easy_init();
  if (!transfer->easy || !state_->multi) {
    refuse(id, url, std::move(transfer->callbacks), "libcurl is unavailable");
    return id;
  }
  configure(transfer->easy, *transfer);
  // Carries the id instead of a pointer, so that a completion is matched by a lookup that can fail
  // harmlessly after a cancel.
  curl_easy_setopt(transfer->easy, CURLOPT_PRIVATE, reinterpret_cast<void*>(id));
  if (curl_multi_add_handle(state_->multi, transfer->easy) != CURLM_OK) {
    refuse(id, url, std::move(transfer->callbacks), "libcurl refused the transfer");
    return id;
  }
  state_->transfers.emplace(id, std::move(transfer));
  updatePolling();
  return id;
}

// Drops the entry along with its callbacks, so `done` is not called for it. An unknown id changes
// nothing.
void DownloadQueue::cancel(Id id) {
  auto it = state_->transfers.find(id);
  if (it != state_->transfers.end()) {
    curl_multi_remove_handle(state_->multi, it->second->easy);
    state_->transfers.erase(it);
  }
  std::erase_if(state_->refused, [id](const State::Refusal& r) { return r.id == id; });
  updatePolling();
}

std::size_t DownloadQueue::pending() const {
  return state_->transfers.size() + state_->refused.size();
}

void DownloadQueue::refuse(Id id, const std::string& url, Callbacks callbacks,
                           const std::string& reason) {
  Log::warning("Download of " + url + " refused: " + reason);
  queueRefusal(id, std::move(callbacks), reason);
}

void DownloadQueue::queueRefusal(Id id, Callbacks callbacks, const std::string& reason) {
  state_->refused.push_back({id, std::move(callbacks), reason});
  updatePolling();
}

void DownloadQueue::updatePolling() {
  const bool busy = pending() > 0;
  if (busy && !state_->pollId) {
    // The poll captures `this`, which is why the destructor has to remove it.
    state_->pollId = FramePolls::add([this] { poll(); });
  } else if (!busy && state_->pollId) {
    FramePolls::remove(state_->pollId);
    state_->pollId = 0;
  }
}

// Progress comes before completion, so a handler hears of the last bytes before `done`. Polling is
// checked again at the end because finished work may have left the queue idle.
void DownloadQueue::poll() {
  reportRefused();
  if (!state_->transfers.empty()) {
    int running = 0;
    curl_multi_perform(state_->multi, &running);
    reportProgress();
    finishCompleted();
  }
  updatePolling();
}

void DownloadQueue::reportRefused() {
  // The list is emptied before the first handler runs; a download refused from within one waits
  // for the next poll.
  for (State::Refusal& refusal : std::exchange(state_->refused, {}))
    if (refusal.callbacks.done)
      guarded("completion", [&] { refusal.callbacks.done(false, refusal.reason); });
}

void DownloadQueue::reportProgress() {
  struct Progress {
    Id id;
    std::int64_t received, total;
  };
  std::vector<Progress> changed;
  for (auto& [id, transfer] : state_->transfers) {
    // Polls that brought no new bytes give no report.
    if (transfer->received == transfer->reported) continue;
    transfer->reported = transfer->received;
    curl_off_t length = -1;
    curl_easy_getinfo(transfer->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    // An unknown length comes as -1 and is passed on as 0, so a handler must not divide by the
    // total unchecked.
    changed.push_back({id, transfer->received, std::max<std::int64_t>(length, 0)});
  }
  // A handler may start or cancel downloads, so each transfer is looked up again.
  for (const Progress& p : changed) {
    auto it = state_->transfers.find(p.id);
    if (it != state_->transfers.end() && it->second->callbacks.progress)
      guarded("progress", [&] { it->second->callbacks.progress(p.received, p.total); });
  }
}

void DownloadQueue::finishCompleted() {
  // The results are copied out first, since a message is no longer valid once its handle is
  // removed, which finish() does.
  std::vector<std::pair<Id, CURLcode>> completed;
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(state_->multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    void* id = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &id);
    completed.emplace_back(reinterpret_cast<Id>(id), message->data.result);
  }
  for (auto [id, result] : completed) finish(id, result);
}

void DownloadQueue::finish(Id id, int result) {
  auto it = state_->transfers.find(id);
  // The handler of a download finished just before may have cancelled this one.
  if (it == state_->transfers.end()) return;
  // Taken out of the map before `done` runs, so the handler may start or cancel downloads freely
  // and pending() no longer counts this one.
  std::unique_ptr<Transfer> transfer = std::move(it->second);
  state_->transfers.erase(it);
  curl_multi_remove_handle(state_->multi, transfer->easy);

  std::string reason = failureReason(*transfer, static_cast<CURLcode>(result));
  // A transfer that arrived whole can still fail here; the commit error then becomes the reason
  // passed to `done`.
  if (reason.empty() && !transfer->file.commit()) reason = transfer->file.error();
  transfer->file.discard();
  if (!reason.empty()) Log::warning("Download of " + transfer->url + " failed: " + reason);
  if (transfer->callbacks.done)
    guarded("completion", [&] { transfer->callbacks.done(reason.empty(), reason); });
}

}  // namespace platform
