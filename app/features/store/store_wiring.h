#pragma once

// The store's registrations; initDependencies calls them in its order.

// The catalogue and the orders: the remote source over the session store, the offline copy
// (one app-wide object), the repository, the use cases, and the app-wide StoreDataBloc,
// StoreItemCubit, StoreOrderCubit and CartCubit.
void initStore();
// The study materials: the remote source, repository, the two use cases and StoreMaterialCubit.
void initStoreMaterials();
