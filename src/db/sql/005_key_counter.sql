-- On PostgreSQL each table's keys are counted here, one short statement per key on a connection of
-- its own, so that writers of different tables, or of the same one, never wait for each other's
-- transactions. A table's row appears with its first key; the counter never goes below the highest
-- stored key, so rows written with their own keys are stepped over. SQLite keeps "highest stored
-- key plus one" inside its single-writer transaction and leaves this table empty.
CREATE TABLE IF NOT EXISTS CONTADORCHAVE (
    TABELA VARCHAR(30) NOT NULL CHECK (length(TABELA) <= 30),
    ULTIMA NUMERIC(38) NOT NULL,
    CONSTRAINT PK_CONTADORCHAVE PRIMARY KEY (TABELA)
);
