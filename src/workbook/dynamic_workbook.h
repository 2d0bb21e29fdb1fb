// Operation "5" "Dynamic": link dynamics over the run and the topology at the first sample and
// at the summarised run time, by node count and replicate, as a workbook in the summary folder.
#pragma once

#include <string>

#include "core/run_context.h"
#include "workbook/workbook_settings.h"

Outcome buildDynamicWorkbook(RunContext& context, const WorkbookSettings& settings);
