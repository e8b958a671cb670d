#pragma once

// Registers the events services: the data source, repository and use cases as factories,
// EventBloc as an app-wide lazy singleton.
void initEvent();
