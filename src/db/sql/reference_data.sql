-- Starting rows of the reference tables, for a new database. Names are plain
-- upper case ASCII: the screens find a code back by comparing its exact name.

-- Kinds of counterparty of a bank transaction. These three are required.
INSERT INTO TIPOPESSOA (ID, DESCRICAO) VALUES
    (1, 'FORNECEDOR'),
    (2, 'CLIENTE'),
    (3, 'FUNCIONARIO');

-- Kinds of bank operation. OP is the sign put in front of the amount.
INSERT INTO TIPOOPERACAOBANCO (ID, DESCRICAO, OP) VALUES
    (1, 'DEPOSITO', ''),
    (2, 'TRANSFERENCIA RECEBIDA', ''),
    (3, 'SAQUE', '-'),
    (4, 'PAGAMENTO', '-'),
    (5, 'TARIFA BANCARIA', '-'),
    (6, 'TRANSFERENCIA ENVIADA', '-'),
    (7, 'PIX RECEBIDO', ''),
    (8, 'PIX ENVIADO', '-');

-- Fuels.
INSERT INTO COMBUSTIVEL (CODCOMBUSTIVAL, COMBUSTIVAL) VALUES
    (1, 'DIESEL S10'),
    (2, 'DIESEL S500'),
    (3, 'GASOLINA'),
    (4, 'ETANOL'),
    (5, 'ARLA 32'),
    (6, 'GNV');

-- Units in which a vehicle's use is measured.
INSERT INTO MEDIDA (CODMEDIDA, UNIDADEDEMEDIDA) VALUES
    (1, 'KM'),
    (2, 'HORA');

-- Vehicle groups.
INSERT INTO GRUPODEVEICULO (CODGRUPOVEICULO, GRUPO) VALUES
    (1, 'CAVALO MECANICO'),
    (2, 'CARRETA'),
    (3, 'TRUCK'),
    (4, 'TOCO'),
    (5, 'UTILITARIO'),
    (6, 'VEICULO LEVE');

-- Vehicle types.
INSERT INTO TIPOVEICULO (CODTIPOVEICULO, TIPOVEICULO) VALUES
    (1, 'CAMINHAO TRATOR'),
    (2, 'CAMINHAO'),
    (3, 'SEMIRREBOQUE'),
    (4, 'REBOQUE'),
    (5, 'UTILITARIO'),
    (6, 'AUTOMOVEL');

-- Cost centres.
INSERT INTO CENTRODECUSTO (CODCENTRODECUSTO, CENTRODECUSTO) VALUES
    (1, 'OPERACAO'),
    (2, 'ADMINISTRATIVO'),
    (3, 'MANUTENCAO'),
    (4, 'COMERCIAL');

-- Kinds of vehicle owner.
INSERT INTO TIPOPROPRIETARIO (CODTIPOPROPRIETARIO, PROPRIETARIO) VALUES
    (1, 'PROPRIO'),
    (2, 'AGREGADO'),
    (3, 'TERCEIRO');

-- Brands of trucks and trailers.
INSERT INTO MARCA (CODMARCA, MARCA) VALUES
    (1, 'SCANIA'),
    (2, 'VOLVO'),
    (3, 'MERCEDES-BENZ'),
    (4, 'VOLKSWAGEN'),
    (5, 'IVECO'),
    (6, 'DAF'),
    (7, 'FORD'),
    (8, 'RANDON'),
    (9, 'FACCHINI'),
    (10, 'LIBRELATO'),
    (11, 'GUERRA'),
    (12, 'NOMA');

-- Model types.
INSERT INTO TIPOMODELO (CODTIPOMODELO, TIPOMODELO) VALUES
    (1, 'CAVALO MECANICO'),
    (2, 'SEMIRREBOQUE'),
    (3, 'CAMINHAO RIGIDO'),
    (4, 'UTILITARIO');

-- Axle layouts. Each name is also the name of its picture file.
INSERT INTO LAYOUTVEICULO (CODLAYOUT, DESCRICAO) VALUES
    (1, '4X2'),
    (2, '6X2'),
    (3, '6X4'),
    (4, '8X2'),
    (5, '2 EIXOS'),
    (6, '3 EIXOS');
