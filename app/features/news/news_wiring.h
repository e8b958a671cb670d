#pragma once

// Registers the news and filter-data services: the data source, repository and use cases as
// factories, NewsBloc and FilterdataCubit as app-wide lazy singletons.
void initNews();
