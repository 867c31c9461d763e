-- Draft keys are never handed out twice: a reservation row may be removed (start-up clean-up,
-- vantrel-admin drafts purge) while a running copy still writes under its draft id, so the
-- next key cannot be "highest reservation plus one". It starts past every draft id in use.
CREATE TABLE CONTADORRESERVA (
    ULTIMAIDRESERVA NUMERIC(38) NOT NULL
);

INSERT INTO CONTADORRESERVA (ULTIMAIDRESERVA)
SELECT MAX(K.ULTIMO) FROM (
    SELECT COALESCE(MAX(IDRESERVA), 0) AS ULTIMO FROM RESERVAVIAGEM
    UNION ALL
    SELECT COALESCE(MAX(-IDVIAGEM), 0) FROM ABASTECIMENTO WHERE IDVIAGEM < 0
    UNION ALL
    SELECT COALESCE(MAX(-IDVIAGEM), 0) FROM DESPESA WHERE IDVIAGEM < 0
) K;
