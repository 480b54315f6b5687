// OpsMetricsText: the server's counters in the Prometheus text exposition format (version
// 0.0.4), for the monitoring an operator already runs: requests by route and status, the
// latency histogram, uptime and the database's size. A pure function.
#pragma once

#include <cstdint>
#include <string>

#include "HttpRoutes.h"

std::string OpsMetricsText(const HttpRoutes& routes, int64_t uptimeSeconds, int64_t databaseBytes);
