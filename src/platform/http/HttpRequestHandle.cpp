/*
 * Holds the ticket locked for the length of each call, so it outlives whatever the client drops.
 */
#include "platform/http/HttpRequestHandle.h"

#include "platform/http/HttpClient.h"

namespace http {

bool HttpRequestHandle::IsInFlight() const {
  auto ticket = ticket_.lock();
  return ticket && ticket->inFlight;
}

void HttpRequestHandle::Abort() const {
  if (auto ticket = ticket_.lock()) ticket->client->Abort(*this);
}

}  // namespace http
