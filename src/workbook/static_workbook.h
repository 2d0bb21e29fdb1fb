// Operation "5" "Static": the static statistics of every listed scenario by node count and
// replicate, as a workbook in the summary folder.
#pragma once

#include <string>

#include "core/run_context.h"
#include "workbook/workbook_settings.h"

Outcome buildStaticWorkbook(RunContext& context, const WorkbookSettings& settings);
