// The update feed's shape, as the maker publishes it.
export interface Release {
  version: string;
  date: string;
  windows?: string;
  ledger?: number;
  notes?: string;
}

export interface Feed extends Release {
  history?: Release[];
  supportPhone?: string;
  supportEmail?: string;
}
