// The derived state of the shop: every collection is rebuilt by applying the
// log in order and is never stored. Each area of the engine owns its own
// collections; the applying step only adds, and only what an event carries.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/text_map.h"
#include "engine/state/approval_records.h"
#include "engine/state/books_index.h"
#include "engine/state/customer_records.h"
#include "engine/state/money_records.h"
#include "engine/state/product.h"
#include "engine/state/purchase_records.h"
#include "engine/state/sale_records.h"
#include "engine/state/staff_records.h"
#include "engine/state/stock_book.h"

namespace qv {

struct State {
  // Books: account code -> debit minus credit; party balances beside them.
  std::map<std::string, int64_t, std::less<>> balances;
  std::map<std::string, int64_t, std::less<>> customers;  // net debit on AR
  std::map<std::string, int64_t, std::less<>> suppliers;  // net credit on AP
  std::map<std::string, int64_t, std::less<>> gifts;     // net credit on GIFT_CARDS
  BooksIndex books;  // per-day and per-party totals for the range queries

  StockBook stock;

  // Catalogue: products by sku and their skus in the order first added; the
  // barcode index and the counters of the in-shop codes it holds (a multiset:
  // codes are freed again, and two codes may differ only in the check digit);
  // sku -> last purchase cost of one base unit.
  std::map<std::string, Product, std::less<>> products;
  std::vector<std::string> catalogueOrder;
  std::map<std::string, BarcodeOwner, std::less<>> barcodes;
  std::multiset<int64_t> internalCounters;
  std::map<std::string, int64_t, std::less<>> lastCost;
  // Brought up to date by the reader (const), hence mutable.
  mutable LowStockLists lowStock;

  // Sales: sale opId -> sale with returned counters; opIds of sealed sale
  // returns (what an exchange links to); offers, coupons by code, gift-card
  // code -> last valid day (balances are `gifts`); open items sold.
  TextMap<Sale> sales;
  std::set<std::string, std::less<>> saleReturns;
  OfferBook offers;
  std::map<std::string, Coupon, std::less<>> coupons;
  std::map<std::string, std::string, std::less<>> giftUntil;
  OpenItems openItems;

  // Purchasing: purchase opId -> purchase with returned counters.
  std::map<std::string, Purchase, std::less<>> purchases;
  // Approval rules by id, purchase requests by id, purchase orders by id.
  std::map<std::string, ApprovalRule, std::less<>> rules;
  std::map<std::string, PurchaseRequest, std::less<>> requests;
  std::map<std::string, PurchaseOrder, std::less<>> purchaseOrders;

  // Staff by id; months that have a payroll run; fixed assets by id and
  // their ids in the order bought (the order depreciation takes them in).
  std::map<std::string, StaffMember, std::less<>> staff;
  std::set<std::string, std::less<>> payrollMonths;
  std::map<std::string, Asset, std::less<>> assets;
  std::vector<std::string> assetOrder;

  // Working records: tickets by id, deliveries, customer and lead records
  // by id (canonical text), quotes by the quote's opId, notes by the opId
  // they are on, devices by id.
  std::map<std::string, Ticket, std::less<>> tickets;
  DeliveryBook deliveries;
  std::map<std::string, std::string, std::less<>> customerInfo;
  std::map<std::string, std::string, std::less<>> leads;
  std::map<std::string, Quote, std::less<>> quotes;
  std::map<std::string, std::vector<Note>, std::less<>> notes;
  std::map<std::string, Device, std::less<>> devices;

  // Money control.
  std::string lockedThrough;                                 // "" locks nothing
  std::map<std::string, DrawerState, std::less<>> drawers;
  std::map<std::string, Shift, std::less<>> shifts;          // shift id -> drawer, open
  std::map<std::string, std::string, std::less<>> reversed;  // target opId -> reversing opId
  std::map<std::string, std::string, std::less<>> recurring;   // plan id -> plan (canonical text)
  std::map<std::string, std::string, std::less<>> reconciled;  // matched opId -> statement
  CostCentreDays costCentres;
  DaySales daySales;
};

}  // namespace qv
