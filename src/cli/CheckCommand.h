#pragma once

#include <filesystem>
#include <string>

#include "cli/CliMain.h"
#include "cli/CliOptions.h"
#include "files/ConfigProblem.h"

// One problem as the command-line tool prints it: FILE:LINE: the problem (UTF-8).
std::string ConfigProblemLine(const std::string& file, const ConfigProblem& problem);

// zorvex-cli check FILE: opens the configuration as the other commands do, without writing
// anything (not even the range list), and prints one line per problem on out. Exit status 0
// without problems, 1 with some, 3 when the file cannot be opened.
// With json the list is one JSON document instead (see README, "Machine-readable output").
int RunCheckCommand(const std::string& file, CliContext& context, bool json = false);

// zorvex-cli check --plan PLAN.csv [TEMPLATE.xml]: checks a fleet plan as write --plan does
// (with --force two radios may share an ID), prints one line per problem and, when all is
// well, how many radios and which values it gives; then checks the configuration files the
// rows name and the template, when given, as check FILE does. Exit status 3 with problems
// in the plan (or a plan that cannot be read), 1 with problems in a configuration file, else 0.
int RunPlanCheckCommand(const CliOptions& options, CliContext& context);
