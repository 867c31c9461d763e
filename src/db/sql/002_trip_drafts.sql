-- A new trip's fuelings and expenses are written before the trip itself. They are kept under
-- the negative of a reservation key until the trip is saved, so that two users starting new
-- trips at once, or a trip saved by someone else meanwhile, never mix them up.
CREATE TABLE RESERVAVIAGEM (
    IDRESERVA NUMERIC(38) NOT NULL,
    DATARESERVA TIMESTAMP,
    CONSTRAINT PK_RESERVAVIAGEM PRIMARY KEY (IDRESERVA)
);
