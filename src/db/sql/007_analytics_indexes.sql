-- The fleet analytics read each vehicle's fuelings in date and key order, with their readings,
-- litres and amounts, from the index alone; it replaces the index on vehicle and date, its first
-- columns. Expenses are summed per month by their own date. Run again, it changes nothing.
DROP INDEX IF EXISTS IX_ABASTECIMENTO_CODVEICULO_DATA;
CREATE INDEX IF NOT EXISTS IX_ABASTECIMENTO_VEICULO_LEITURA ON ABASTECIMENTO (CODVEICULO, DATA, IDABS, HODOMETRO, QTDE, IDVIAGEM, VALORTOTAL);
CREATE INDEX IF NOT EXISTS IX_DESPESA_DATA ON DESPESA (DATA, IDVIAGEM, VALOR);
