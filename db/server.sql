-- Dovrana: schema of the clinic's shared server database, and the rows every installation has.
-- Load it into the selected server database. Every statement can be run again without harm.
SET NAMES utf8mb4;

-- The schema version the database was last brought to, one row per schema file ('servidor' for
-- this server schema, 'estacion' for the workstation's; a single machine's one database holds
-- both): the program compares it with the version it was built for when it connects. The number
-- is set by the last statement of the file.
CREATE TABLE IF NOT EXISTS version_esquema (
  base     VARCHAR(20) NOT NULL,
  version  INT NOT NULL,
  PRIMARY KEY (base)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- ------------------------------------------------------------------
-- People and animals
-- ------------------------------------------------------------------

-- One row per user of the system. clave holds the salted password hash string.
CREATE TABLE IF NOT EXISTS usuarios (
  id_usuario      INT NOT NULL AUTO_INCREMENT,
  login           VARCHAR(45) COLLATE utf8mb4_bin NOT NULL,
  clave           VARCHAR(255) NOT NULL,
  cedula          BIGINT NULL DEFAULT NULL,
  nombre_usuario  VARCHAR(45) NULL DEFAULT NULL,
  profesion       VARCHAR(45) NULL DEFAULT NULL,
  fnacimiento     DATE NULL DEFAULT NULL,
  tlfcasa         VARCHAR(20) NULL DEFAULT NULL,
  tlfcel          VARCHAR(20) NULL DEFAULT NULL,
  email           VARCHAR(45) NULL DEFAULT NULL,
  direccion       TEXT NULL DEFAULT NULL,
  nivel           VARCHAR(45) NULL DEFAULT NULL,
  dato1           VARCHAR(20) NULL DEFAULT NULL,
  dato2           VARCHAR(20) NULL DEFAULT NULL,
  tipo            VARCHAR(20) NULL DEFAULT NULL,
  pfijo           DECIMAL(9,4) NULL DEFAULT NULL,
  PRIMARY KEY (id_usuario),
  UNIQUE KEY uq_usuarios_login (login),
  KEY ix_usuarios_cedula (cedula),
  KEY ix_usuarios_nombre (nombre_usuario)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- One row per owner (customer). The key is the identity or tax number, upper-cased, without blanks.
CREATE TABLE IF NOT EXISTS propietarios (
  cedulapk       VARCHAR(50) NOT NULL,
  nombre         VARCHAR(255) NULL DEFAULT NULL,
  apellido       VARCHAR(45) NULL DEFAULT NULL,
  ocupacion      VARCHAR(35) NULL DEFAULT NULL,
  direccionh     TEXT NULL DEFAULT NULL,
  direcciont     VARCHAR(255) NULL DEFAULT NULL,
  tlfcasa        VARCHAR(20) NULL DEFAULT NULL,
  tlftrabajo     VARCHAR(20) NULL DEFAULT NULL,
  telf_cel       VARCHAR(45) NULL DEFAULT NULL,
  email          VARCHAR(45) NULL DEFAULT NULL,
  notas          TEXT NULL DEFAULT NULL,
  status         VARCHAR(20) NULL DEFAULT NULL,
  fecha_ingreso  DATE NULL DEFAULT NULL,
  tipo_precio    INT NULL DEFAULT NULL,
  PRIMARY KEY (cedulapk),
  KEY ix_propietarios_nombre (nombre),
  KEY ix_propietarios_apellido (apellido)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
-- The owners' list reads its first page of active owners in its order (surname, name, key) by
-- this index.
ALTER TABLE propietarios ADD INDEX IF NOT EXISTS ix_propietarios_status_apellido_nombre (status, apellido, nombre);
-- The keys alone, in their order: a search for a key contained anywhere walks this compact index
-- and reads an owner's row only for a key that matches.
ALTER TABLE propietarios ADD INDEX IF NOT EXISTS ix_propietarios_cedula (cedulapk);

-- The owners' keys by their fragments: every run of three to six characters of a key, one row
-- each (a key shorter than three has none). A search for a key containing a word of three to six
-- characters reads the keys that hold the word itself as a fragment, in key order, and stops at
-- a page; a longer word, the keys that hold its rarest run of six. So it reads about the rows it
-- finds, however many owners the clinic has. The key's collation, so that a fragment compares as
-- the key's like does (case ignored). The triggers below keep it in step with every write of
-- propietarios, whichever program or workstation makes it, in the write's own transaction.
CREATE TABLE IF NOT EXISTS propietarios_fragmentos (
  fragmento  VARCHAR(6) NOT NULL,
  cedulapk   VARCHAR(50) NOT NULL,
  PRIMARY KEY (fragmento, cedulapk),
  KEY ix_propietarios_fragmentos_cedula (cedulapk)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
-- A trigger runs as the account that loaded this file (the administration account), which must
-- stay. A server that keeps a binary log refuses these statements to an account without SUPER
-- unless its log_bin_trust_function_creators is 1 (see the README), even when they are there.
CREATE TRIGGER IF NOT EXISTS propietarios_fragmentos_alta AFTER INSERT ON propietarios FOR EACH ROW
  INSERT IGNORE INTO propietarios_fragmentos (fragmento, cedulapk)
  WITH RECURSIVE p (n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM p WHERE n < CHAR_LENGTH(NEW.cedulapk) - 2)
  SELECT SUBSTRING(NEW.cedulapk, p.n, l.n), NEW.cedulapk
  FROM p JOIN (SELECT 3 n UNION ALL SELECT 4 UNION ALL SELECT 5 UNION ALL SELECT 6) l
    ON p.n + l.n - 1 <= CHAR_LENGTH(NEW.cedulapk);
-- A key changed (its case or blanks too: the rows hold the key as written) loses the old key's
-- rows, then gains the new one's; a change of the other columns touches nothing.
CREATE TRIGGER IF NOT EXISTS propietarios_fragmentos_cambio_quita AFTER UPDATE ON propietarios FOR EACH ROW
  DELETE FROM propietarios_fragmentos
  WHERE cedulapk = OLD.cedulapk AND BINARY OLD.cedulapk <> BINARY NEW.cedulapk;
CREATE TRIGGER IF NOT EXISTS propietarios_fragmentos_cambio_pone AFTER UPDATE ON propietarios FOR EACH ROW
  FOLLOWS propietarios_fragmentos_cambio_quita
  INSERT IGNORE INTO propietarios_fragmentos (fragmento, cedulapk)
  WITH RECURSIVE p (n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM p WHERE n < CHAR_LENGTH(NEW.cedulapk) - 2)
  SELECT SUBSTRING(NEW.cedulapk, p.n, l.n), NEW.cedulapk
  FROM p JOIN (SELECT 3 n UNION ALL SELECT 4 UNION ALL SELECT 5 UNION ALL SELECT 6) l
    ON p.n + l.n - 1 <= CHAR_LENGTH(NEW.cedulapk)
  WHERE BINARY OLD.cedulapk <> BINARY NEW.cedulapk;
CREATE TRIGGER IF NOT EXISTS propietarios_fragmentos_baja AFTER DELETE ON propietarios FOR EACH ROW
  DELETE FROM propietarios_fragmentos WHERE cedulapk = OLD.cedulapk;
-- The owners a database held before the table, once: when it is brought to the version that
-- made it (the triggers above already keep what is written meanwhile).
INSERT IGNORE INTO propietarios_fragmentos (fragmento, cedulapk)
  WITH RECURSIVE p (n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM p WHERE n < 48)
  SELECT SUBSTRING(o.cedulapk, p.n, l.n), o.cedulapk
  FROM propietarios o JOIN p ON p.n <= CHAR_LENGTH(o.cedulapk) - 2
    JOIN (SELECT 3 n UNION ALL SELECT 4 UNION ALL SELECT 5 UNION ALL SELECT 6) l
    ON p.n + l.n - 1 <= CHAR_LENGTH(o.cedulapk)
  WHERE (SELECT COALESCE(MAX(version), 0) FROM version_esquema WHERE base = 'servidor') < 7;

-- One row per animal. cedulafk is the owner's key, pedigri a code of the pedigri table.
CREATE TABLE IF NOT EXISTS mascotas (
  idmascota      INT NOT NULL AUTO_INCREMENT,
  nombre         VARCHAR(45) NULL DEFAULT NULL,
  idrazafk       INT NULL DEFAULT NULL,
  idespeciefk    INT NULL DEFAULT NULL,
  color          VARCHAR(50) NULL DEFAULT NULL,
  sexo           VARCHAR(10) NULL DEFAULT NULL,
  peso           DECIMAL(10,3) NULL DEFAULT NULL,
  fnacimiento    DATE NULL DEFAULT NULL,
  chip           VARCHAR(50) NULL DEFAULT NULL,
  descripcion    TEXT NULL DEFAULT NULL,
  cedulafk       VARCHAR(50) NULL DEFAULT NULL,
  pedigri        INT NULL DEFAULT NULL,
  foto           VARCHAR(1024) NULL DEFAULT NULL,
  status         VARCHAR(20) NULL DEFAULT NULL,
  placa          VARCHAR(50) NULL DEFAULT NULL,
  fecha_ingreso  DATE NULL DEFAULT NULL,
  PRIMARY KEY (idmascota),
  KEY ix_mascotas_cedulafk (cedulafk),
  KEY ix_mascotas_nombre (nombre),
  KEY ix_mascotas_idrazafk (idrazafk),
  KEY ix_mascotas_idespeciefk (idespeciefk)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Catalogue of species.
CREATE TABLE IF NOT EXISTS especies (
  idespeciepk  INT NOT NULL AUTO_INCREMENT,
  especie      VARCHAR(30) NULL DEFAULT NULL,
  descripcion  TEXT NULL DEFAULT NULL,
  PRIMARY KEY (idespeciepk)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Pictures of an animal: the full path of each picture file, not the picture itself.
CREATE TABLE IF NOT EXISTS fotos (
  idfoto       INT NOT NULL AUTO_INCREMENT,
  foto         VARCHAR(1024) NULL DEFAULT NULL,
  descripcion  TEXT NULL DEFAULT NULL,
  idmascota    INT NULL DEFAULT NULL,
  PRIMARY KEY (idfoto),
  KEY ix_fotos_idmascota (idmascota)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Laboratory pictures of an animal, same shape as fotos.
CREATE TABLE IF NOT EXISTS fotos_lab (
  idfoto_lab       INT NOT NULL AUTO_INCREMENT,
  foto_lab         VARCHAR(1024) NULL DEFAULT NULL,
  descripcion_lab  TEXT NULL DEFAULT NULL,
  idmascota        INT NULL DEFAULT NULL,
  PRIMARY KEY (idfoto_lab),
  KEY ix_fotos_lab_idmascota (idmascota)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- One clinical history per animal, created on its first visit.
CREATE TABLE IF NOT EXISTS historias (
  idhistoria  INT NOT NULL AUTO_INCREMENT,
  fecha       DATE NULL DEFAULT NULL,
  idmascota   INT NULL DEFAULT NULL,
  PRIMARY KEY (idhistoria),
  UNIQUE KEY ux_historias_idmascota (idmascota)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- One row per vaccine booster reminder. status selections ignore letter case.
CREATE TABLE IF NOT EXISTS recordatorios (
  idrecordatorio   INT NOT NULL AUTO_INCREMENT,
  nombre           VARCHAR(255) NULL DEFAULT NULL,
  descripcion      VARCHAR(255) NULL DEFAULT '',
  fecha            DATE NULL DEFAULT NULL,
  fecha2           DATE NULL DEFAULT NULL,
  status           VARCHAR(20) NULL DEFAULT NULL,
  idhistoria       INT NULL DEFAULT NULL,
  nrorecordatorio  INT NULL DEFAULT 0,
  PRIMARY KEY (idrecordatorio),
  KEY ix_recordatorios_idhistoria (idhistoria),
  KEY ix_recordatorios_fecha2 (fecha2)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Catalogue of consultation types.
CREATE TABLE IF NOT EXISTS tipoconsultas (
  id           INT NOT NULL AUTO_INCREMENT,
  nombre       VARCHAR(45) NULL DEFAULT NULL,
  descripcion  VARCHAR(45) NULL DEFAULT NULL,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Product types: 1 stocked item, 2 service.
CREATE TABLE IF NOT EXISTS tipo_producto (
  id_tipoproducto  INT NOT NULL,
  tipoproducto     VARCHAR(45) NULL DEFAULT NULL,
  PRIMARY KEY (id_tipoproducto)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Catalogue of vaccines. The grid over the whole table relies on this column order.
CREATE TABLE IF NOT EXISTS vacunas (
  cod_vacuna  INT NOT NULL AUTO_INCREMENT,
  vacuna      VARCHAR(255) NULL DEFAULT NULL,
  PRIMARY KEY (cod_vacuna)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- ------------------------------------------------------------------
-- Sales, payments and invoices
-- ------------------------------------------------------------------

-- One row per payment of an invoice (EF cash, TD debit card, TC credit card, CH cheque).
CREATE TABLE IF NOT EXISTS pagos (
  numero        VARCHAR(50) NULL DEFAULT NULL,
  banco         VARCHAR(100) NULL DEFAULT NULL,
  fecha         DATE NULL DEFAULT NULL,
  monto         DECIMAL(20,6) NULL DEFAULT NULL,
  nu_factura    INT NULL DEFAULT NULL,
  tipo_tarjeta  VARCHAR(45) NULL DEFAULT NULL,
  tipo          VARCHAR(10) NULL DEFAULT NULL,
  cedula        VARCHAR(50) NULL DEFAULT NULL,
  KEY ix_pagos_nu_factura (nu_factura),
  KEY ix_pagos_fecha (fecha)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- One row per supplier.
CREATE TABLE IF NOT EXISTS proveedores (
  id_proveedor      INT NOT NULL AUTO_INCREMENT,
  cod_proveedor     VARCHAR(20) NULL DEFAULT NULL,
  nombre_proveedor  VARCHAR(45) NULL DEFAULT NULL,
  telefono1         VARCHAR(20) NULL DEFAULT NULL,
  telefono2         VARCHAR(20) NULL DEFAULT NULL,
  direccion         VARCHAR(400) NULL DEFAULT NULL,
  correo            VARCHAR(50) NULL DEFAULT NULL,
  rif               VARCHAR(50) NULL DEFAULT NULL,
  PRIMARY KEY (id_proveedor),
  KEY ix_proveedores_cod (cod_proveedor),
  KEY ix_proveedores_nombre (nombre_proveedor)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Product groups, each with its sales discount percent and optional parent class (grupos).
CREATE TABLE IF NOT EXISTS categoria (
  cod_categoria  INT NOT NULL AUTO_INCREMENT,
  categoria      VARCHAR(255) NULL DEFAULT NULL,
  id_grupo       INT NULL DEFAULT NULL,
  porcentaje     DECIMAL(9,4) NULL DEFAULT NULL,
  PRIMARY KEY (cod_categoria),
  KEY ix_categoria_nombre (categoria),
  KEY ix_categoria_id_grupo (id_grupo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- One row: the three price option names and the price level new documents preselect (0 to 3).
CREATE TABLE IF NOT EXISTS precios (
  nombre1  VARCHAR(100) NULL DEFAULT '',
  nombre2  VARCHAR(100) NULL DEFAULT '',
  nombre3  VARCHAR(100) NULL DEFAULT '',
  opcion   INT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- One row per invoice line. nu_factura must stay the first column.
CREATE TABLE IF NOT EXISTS ventas (
  nu_factura       INT NULL DEFAULT NULL,
  precio           DECIMAL(20,6) NULL DEFAULT NULL,
  cod_producto     VARCHAR(100) NULL DEFAULT NULL,
  descripcion      VARCHAR(255) NULL DEFAULT NULL,
  nombre_producto  VARCHAR(255) NULL DEFAULT NULL,
  cantidad         DECIMAL(14,3) NULL DEFAULT NULL,
  subtotal         DECIMAL(20,6) NULL DEFAULT NULL,
  costo            DECIMAL(20,6) NULL DEFAULT NULL,
  KEY ix_ventas_nu_factura (nu_factura),
  KEY ix_ventas_cod_producto (cod_producto)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- One row: the VAT percent in force.
CREATE TABLE IF NOT EXISTS iva (
  por_iva  DECIMAL(9,4) NULL DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- One row per invoice (the invoice header). Exactly these eight columns, in this order.
CREATE TABLE IF NOT EXISTS facturas (
  nu_factura  INT NOT NULL,
  fecha       DATE NULL DEFAULT NULL,
  cedula      VARCHAR(50) NULL DEFAULT NULL,
  id_usuario  INT NULL DEFAULT NULL,
  modo_pago   VARCHAR(500) NULL DEFAULT NULL,
  subtotal    DECIMAL(20,6) NULL DEFAULT NULL,
  iva         DECIMAL(20,6) NULL DEFAULT NULL,
  total       DECIMAL(20,6) NULL DEFAULT NULL,
  PRIMARY KEY (nu_factura),
  KEY ix_facturas_fecha (fecha),
  KEY ix_facturas_cedula (cedula)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Credit notes, one row per note: the invoice it credits (as typed; 0 for none) and its amount,
-- so that the notes of one invoice never add up to more than the invoice.
CREATE TABLE IF NOT EXISTS notas_credito (
  id_nota_credito INT NOT NULL AUTO_INCREMENT,
  nu_notacredito  INT NOT NULL,
  nu_factura      INT NOT NULL DEFAULT 0,
  fecha           DATE NULL DEFAULT NULL,
  cedula          VARCHAR(50) NULL DEFAULT NULL,
  monto           DECIMAL(20,6) NOT NULL DEFAULT 0,
  PRIMARY KEY (id_nota_credito),
  KEY ix_notas_credito_nu_factura (nu_factura)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
-- Whether the note counts against the invoice of its number that the system holds (1), or not (0:
-- the number named no invoice of the system, or that invoice was deleted by hand since, and its
-- number may be given to the next sale). Notes stored before the column count when an invoice of
-- their number is there then, once (no note is left NULL).
ALTER TABLE notas_credito ADD COLUMN IF NOT EXISTS en_factura TINYINT NULL DEFAULT NULL;
UPDATE notas_credito n SET n.en_factura = EXISTS (SELECT 1 FROM facturas f
  WHERE f.nu_factura = n.nu_factura AND n.nu_factura >= 1) WHERE n.en_factura IS NULL;

-- Counter of invoice numbers: one row, the last number issued.
CREATE TABLE IF NOT EXISTS nu_factura (
  numero  INT NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Products moved by a document: one row per invoice line, and per credit-note line
-- (nu_factura then holds the credit-note number).
CREATE TABLE IF NOT EXISTS venta_productos (
  cod_producto  VARCHAR(100) NULL DEFAULT NULL,
  cantidad      DECIMAL(14,3) NULL DEFAULT NULL,
  fecha         DATE NULL DEFAULT NULL,
  nu_factura    INT NULL DEFAULT NULL,
  monto         DECIMAL(20,6) NULL DEFAULT NULL,
  KEY ix_venta_productos_nu_factura (nu_factura),
  KEY ix_venta_productos_cod_fecha (cod_producto, fecha),
  KEY ix_venta_productos_fecha (fecha)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- What a credit note's return row gave back, before VAT, negative as its quantity (the rows of
-- the invoices keep theirs in ventas).
ALTER TABLE venta_productos ADD COLUMN IF NOT EXISTS monto DECIMAL(20,6) NULL DEFAULT NULL;

-- Counter of pending-invoice numbers: one row, the last number given.
CREATE TABLE IF NOT EXISTS nu_facturaporcobrar (
  numero  INT NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Lines of the pending (receivable) invoices, one row per line.
CREATE TABLE IF NOT EXISTS facturasporcobrar (
  nu_factura       INT NULL DEFAULT NULL,
  cedula           VARCHAR(50) NULL DEFAULT NULL,
  nombre           VARCHAR(255) NULL DEFAULT NULL,
  direccion        VARCHAR(500) NULL DEFAULT NULL,
  telefono         VARCHAR(100) NULL DEFAULT NULL,
  precio           DECIMAL(20,6) NULL DEFAULT NULL,
  cod_producto     VARCHAR(100) NULL DEFAULT NULL,
  descripcion      VARCHAR(255) NULL DEFAULT NULL,
  nombre_producto  VARCHAR(255) NULL DEFAULT NULL,
  modo_pago        VARCHAR(500) NULL DEFAULT NULL,
  categoria        VARCHAR(255) NULL DEFAULT NULL,
  iva              DECIMAL(9,4) NULL DEFAULT NULL,
  cantidad         DECIMAL(14,3) NULL DEFAULT NULL,
  subtotal         DECIMAL(20,6) NULL DEFAULT NULL,
  garantia         VARCHAR(255) NULL DEFAULT NULL,
  costo            DECIMAL(20,6) NULL DEFAULT NULL,
  cheque           VARCHAR(100) NULL DEFAULT NULL,
  numero_cheque    VARCHAR(100) NULL DEFAULT NULL,
  banco            VARCHAR(100) NULL DEFAULT NULL,
  iva_final        DECIMAL(20,6) NULL DEFAULT NULL,
  sub_final        DECIMAL(20,6) NULL DEFAULT NULL,
  iva_ind          VARCHAR(10) NULL DEFAULT NULL,
  iva_ind2         DECIMAL(20,6) NULL DEFAULT NULL,
  exento           DECIMAL(20,6) NULL DEFAULT NULL,
  base             DECIMAL(20,6) NULL DEFAULT NULL,
  id_facturaporcobrar INT NOT NULL AUTO_INCREMENT,
  PRIMARY KEY (id_facturaporcobrar),
  KEY ix_facturasporcobrar_nu_factura (nu_factura)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
-- A server database made before: the percent as the lines carry it, and the row number.
ALTER TABLE facturasporcobrar MODIFY COLUMN iva DECIMAL(9,4) NULL DEFAULT NULL;
ALTER TABLE facturasporcobrar ADD COLUMN IF NOT EXISTS id_facturaporcobrar INT NOT NULL AUTO_INCREMENT PRIMARY KEY;

-- Headers of the pending invoices, one row per pending-invoice number.
CREATE TABLE IF NOT EXISTS facturas_fpc (
  nu_factura  INT NOT NULL,
  fecha       DATE NULL DEFAULT NULL,
  cedula      VARCHAR(50) NULL DEFAULT NULL,
  id_usuario  INT NULL DEFAULT NULL,
  modo_pago   VARCHAR(500) NULL DEFAULT NULL,
  subtotal    DECIMAL(20,6) NULL DEFAULT NULL,
  iva         DECIMAL(20,6) NULL DEFAULT NULL,
  total       DECIMAL(20,6) NULL DEFAULT NULL,
  estado      VARCHAR(20) NULL DEFAULT NULL,
  PRIMARY KEY (nu_factura),
  KEY ix_facturas_fpc_fecha (fecha),
  KEY ix_facturas_fpc_cedula (cedula)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- ------------------------------------------------------------------
-- Quotations and procedures
-- ------------------------------------------------------------------

-- Lines of the stored quotations, one row per line.
CREATE TABLE IF NOT EXISTS cotizaciones (
  nu_cotizacion    INT NULL DEFAULT NULL,
  cedula           VARCHAR(50) NULL DEFAULT NULL,
  nombre           VARCHAR(255) NULL DEFAULT NULL,
  direccion        VARCHAR(500) NULL DEFAULT NULL,
  telefono         VARCHAR(100) NULL DEFAULT NULL,
  precio           DECIMAL(20,6) NULL DEFAULT NULL,
  cod_producto     VARCHAR(100) NULL DEFAULT NULL,
  descripcion      VARCHAR(255) NULL DEFAULT NULL,
  nombre_producto  VARCHAR(255) NULL DEFAULT NULL,
  modo_pago        VARCHAR(500) NULL DEFAULT NULL,
  categoria        VARCHAR(255) NULL DEFAULT NULL,
  iva              INT NULL DEFAULT NULL,
  cantidad         DECIMAL(14,3) NULL DEFAULT NULL,
  subtotal         DECIMAL(20,6) NULL DEFAULT NULL,
  garantia         VARCHAR(255) NULL DEFAULT NULL,
  costo            DECIMAL(20,6) NULL DEFAULT NULL,
  cheque           VARCHAR(100) NULL DEFAULT NULL,
  numero_cheque    VARCHAR(100) NULL DEFAULT NULL,
  banco            VARCHAR(100) NULL DEFAULT NULL,
  iva_final        DECIMAL(20,6) NULL DEFAULT NULL,
  sub_final        DECIMAL(20,6) NULL DEFAULT NULL,
  iva_ind          VARCHAR(10) NULL DEFAULT NULL,
  iva_ind2         DECIMAL(20,6) NULL DEFAULT NULL,
  exento           DECIMAL(20,6) NULL DEFAULT NULL,
  base             DECIMAL(20,6) NULL DEFAULT NULL,
  KEY ix_cotizaciones_nu_cotizacion (nu_cotizacion)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
-- A database made when the line's VAT percent was whole: it keeps the rate as charged.
ALTER TABLE cotizaciones MODIFY COLUMN iva DECIMAL(9,4) NULL DEFAULT NULL;

-- Headers of the stored quotations, one row per quotation number.
CREATE TABLE IF NOT EXISTS cotizaciones_pc (
  nu_cotizacion  INT NOT NULL,
  fecha          DATE NULL DEFAULT NULL,
  cedula         VARCHAR(50) NULL DEFAULT NULL,
  id_usuario     INT NULL DEFAULT NULL,
  modo_pago      VARCHAR(500) NULL DEFAULT NULL,
  subtotal       DECIMAL(20,6) NULL DEFAULT NULL,
  iva            DECIMAL(20,6) NULL DEFAULT NULL,
  total          DECIMAL(20,6) NULL DEFAULT NULL,
  PRIMARY KEY (nu_cotizacion),
  KEY ix_cotizaciones_pc_cedula (cedula)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Lines of the stored procedures (bundles of products and services), one row per line.
CREATE TABLE IF NOT EXISTS procedimientos (
  nu_procedimiento  INT NULL DEFAULT NULL,
  precio            DECIMAL(20,6) NULL DEFAULT NULL,
  cod_producto      VARCHAR(100) NULL DEFAULT NULL,
  descripcion       VARCHAR(255) NULL DEFAULT NULL,
  nombre_producto   VARCHAR(255) NULL DEFAULT NULL,
  categoria         VARCHAR(255) NULL DEFAULT NULL,
  iva               DECIMAL(9,4) NULL DEFAULT NULL,
  cantidad          DECIMAL(14,3) NULL DEFAULT NULL,
  subtotal          DECIMAL(20,6) NULL DEFAULT NULL,
  garantia          VARCHAR(255) NULL DEFAULT NULL,
  costo             DECIMAL(20,6) NULL DEFAULT NULL,
  iva_final         DECIMAL(20,6) NULL DEFAULT NULL,
  sub_final         DECIMAL(20,6) NULL DEFAULT NULL,
  iva_ind           VARCHAR(10) NULL DEFAULT NULL,
  iva_ind2          DECIMAL(20,6) NULL DEFAULT NULL,
  exento            DECIMAL(20,6) NULL DEFAULT NULL,
  base              DECIMAL(20,6) NULL DEFAULT NULL,
  KEY ix_procedimientos_nu (nu_procedimiento)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
ALTER TABLE procedimientos MODIFY COLUMN iva DECIMAL(9,4) NULL DEFAULT NULL;

-- Headers of the stored procedures. The procedure list reads these columns by position.
CREATE TABLE IF NOT EXISTS procedimientos_pc (
  nu_procedimiento  INT NOT NULL,
  subtotal          DECIMAL(20,6) NULL DEFAULT NULL,
  iva               DECIMAL(20,6) NULL DEFAULT NULL,
  total             DECIMAL(20,6) NULL DEFAULT NULL,
  procedimiento     VARCHAR(255) NULL DEFAULT NULL,
  PRIMARY KEY (nu_procedimiento)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Counter of procedure numbers: one row, the last number taken.
CREATE TABLE IF NOT EXISTS nu_procedimiento (
  numero  INT NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Working buffer of the procedures window on the server; estacion keeps each workstation's
-- lines apart (the workstation identity of its settings file), in the order of their row number.
CREATE TABLE IF NOT EXISTS procedimientos_temp (
  nu_procedimiento  INT NULL DEFAULT NULL,
  precio            DECIMAL(20,6) NULL DEFAULT NULL,
  cod_producto      VARCHAR(100) NULL DEFAULT NULL,
  descripcion       VARCHAR(255) NULL DEFAULT NULL,
  nombre_producto   VARCHAR(255) NULL DEFAULT NULL,
  categoria         VARCHAR(255) NULL DEFAULT NULL,
  iva               DECIMAL(9,4) NULL DEFAULT NULL,
  cantidad          DECIMAL(14,3) NULL DEFAULT NULL,
  subtotal          DECIMAL(20,6) NULL DEFAULT NULL,
  garantia          VARCHAR(255) NULL DEFAULT NULL,
  costo             DECIMAL(20,6) NULL DEFAULT NULL,
  iva_ind           VARCHAR(10) NULL DEFAULT NULL,
  iva_ind2          DECIMAL(20,6) NULL DEFAULT NULL,
  exento            DECIMAL(20,6) NULL DEFAULT NULL,
  base              DECIMAL(20,6) NULL DEFAULT NULL,
  sub_final         DECIMAL(20,6) NULL DEFAULT NULL,
  iva_final         DECIMAL(20,6) NULL DEFAULT NULL,
  estacion          VARCHAR(255) NULL DEFAULT NULL,
  id_procedimiento_temp INT NOT NULL AUTO_INCREMENT,
  PRIMARY KEY (id_procedimiento_temp),
  KEY ix_procedimientos_temp_estacion (estacion)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
ALTER TABLE procedimientos_temp ADD COLUMN IF NOT EXISTS estacion VARCHAR(255) NULL DEFAULT NULL;
ALTER TABLE procedimientos_temp ADD COLUMN IF NOT EXISTS id_procedimiento_temp INT NOT NULL AUTO_INCREMENT PRIMARY KEY;
ALTER TABLE procedimientos_temp ADD INDEX IF NOT EXISTS ix_procedimientos_temp_estacion (estacion);
ALTER TABLE procedimientos_temp MODIFY COLUMN iva DECIMAL(9,4) NULL DEFAULT NULL;

-- Services done by a service provider, with the commission owed: one row per service line.
CREATE TABLE IF NOT EXISTS servicios_proveedores (
  id_servicio_proveedor  INT NOT NULL AUTO_INCREMENT,
  nu_factura             INT NULL DEFAULT NULL,
  fecha                  DATE NULL DEFAULT NULL,
  cantidad               DECIMAL(14,3) NULL DEFAULT NULL,
  cod_producto           VARCHAR(100) NULL DEFAULT NULL,
  facturado              DECIMAL(20,6) NULL DEFAULT NULL,
  apagar                 DECIMAL(20,6) NULL DEFAULT NULL,
  id_usuario             INT NULL DEFAULT NULL,
  idmascota              INT NULL DEFAULT NULL,
  PRIMARY KEY (id_servicio_proveedor),
  KEY ix_servicios_proveedores_fecha (fecha),
  KEY ix_servicios_proveedores_usuario (id_usuario),
  KEY ix_servicios_proveedores_nu_factura (nu_factura)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
-- The providers' jobs of a period read one provider's rows of those dates by this index, not the
-- provider's whole history.
ALTER TABLE servicios_proveedores ADD INDEX IF NOT EXISTS ix_servicios_proveedores_usuario_fecha (id_usuario, fecha);

-- ------------------------------------------------------------------
-- Purchases
-- ------------------------------------------------------------------

-- Purchase headers. id_compra is the supplier invoice number, "-" and the supplier code.
CREATE TABLE IF NOT EXISTS compras (
  id_compra       VARCHAR(80) NOT NULL,
  nu_factura      VARCHAR(50) NULL DEFAULT NULL,
  cod_proveedor   VARCHAR(20) NULL DEFAULT NULL,
  fecha           DATE NULL DEFAULT NULL,
  condicion       VARCHAR(45) NULL DEFAULT NULL,
  fecha_vigencia  DATE NULL DEFAULT NULL,
  PRIMARY KEY (id_compra),
  KEY ix_compras_factura_proveedor (nu_factura, cod_proveedor),
  KEY ix_compras_fecha_vigencia (fecha_vigencia)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Purchase lines, one row per line.
CREATE TABLE IF NOT EXISTS compras_productos (
  id_compra     VARCHAR(80) NULL DEFAULT NULL,
  cod_producto  VARCHAR(100) NULL DEFAULT NULL,
  producto      VARCHAR(255) NULL DEFAULT NULL,
  precio        DECIMAL(20,6) NULL DEFAULT NULL,
  cantidad      DECIMAL(14,3) NULL DEFAULT NULL,
  subtotal      DECIMAL(20,6) NULL DEFAULT NULL,
  exento        VARCHAR(45) COLLATE utf8mb4_bin NULL DEFAULT NULL,
  KEY ix_compras_productos_id_compra (id_compra)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Line buffer of the purchase window on the server; estacion keeps each workstation's
-- lines apart (the workstation identity of its settings file).
CREATE TABLE IF NOT EXISTS temp_compras (
  nu_factura      VARCHAR(50) NULL DEFAULT NULL,
  cod_proveedor   VARCHAR(20) NULL DEFAULT NULL,
  fecha           DATE NULL DEFAULT NULL,
  condicion       VARCHAR(45) NULL DEFAULT NULL,
  cod_producto    VARCHAR(100) NULL DEFAULT NULL,
  producto        VARCHAR(255) NULL DEFAULT NULL,
  costo           DECIMAL(20,6) NULL DEFAULT NULL,
  cantidad        DECIMAL(14,3) NULL DEFAULT NULL,
  subtotal        DECIMAL(20,6) NULL DEFAULT NULL,
  exento          VARCHAR(45) COLLATE utf8mb4_bin NULL DEFAULT NULL,
  fecha_vigencia  DATE NULL DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
ALTER TABLE temp_compras ADD COLUMN IF NOT EXISTS estacion VARCHAR(255) NULL DEFAULT NULL;
ALTER TABLE temp_compras ADD INDEX IF NOT EXISTS ix_temp_compras_estacion (estacion);

-- ------------------------------------------------------------------
-- Settings and catalogues
-- ------------------------------------------------------------------

-- One row of settings: fiscal printing switch (1 on), automatic price percents p1 to p4,
-- last credit-note number, fiscal printer identifier.
CREATE TABLE IF NOT EXISTS configuracion (
  fiscal            INT NOT NULL DEFAULT 0,
  p1                DECIMAL(9,4) NULL DEFAULT 0,
  p2                DECIMAL(9,4) NULL DEFAULT 0,
  p3                DECIMAL(9,4) NULL DEFAULT 0,
  p4                DECIMAL(9,4) NULL DEFAULT 0,
  nu_notacredito    INT NOT NULL DEFAULT 0,
  id_maquinafiscal  VARCHAR(50) NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Presentations of medications (read only, rows installed with the database).
-- tipo is the unit word of the dosage (a final S makes it plural).
CREATE TABLE IF NOT EXISTS presentaciones (
  id_presentacion  INT NOT NULL,
  presentacion     VARCHAR(45) NULL DEFAULT NULL,
  tipo             VARCHAR(45) NULL DEFAULT NULL,
  PRIMARY KEY (id_presentacion)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Catalogue of medications offered by the prescription composer.
CREATE TABLE IF NOT EXISTS medicamentos (
  id_medicamento   INT NOT NULL AUTO_INCREMENT,
  medicamento      VARCHAR(45) NULL DEFAULT NULL,
  indicacion       VARCHAR(255) NULL DEFAULT NULL,
  id_presentacion  INT NULL DEFAULT NULL,
  cantidad         VARCHAR(45) NULL DEFAULT NULL,
  PRIMARY KEY (id_medicamento),
  KEY ix_medicamentos_nombre (medicamento),
  KEY ix_medicamentos_presentacion (id_presentacion)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Catalogue of dosage-time codes and their wording. Rows are addressed by their values.
CREATE TABLE IF NOT EXISTS tiempos (
  tiempo      VARCHAR(45) NULL DEFAULT NULL,
  indicacion  VARCHAR(255) NULL DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Stock journal: one row per stock movement (entrada X for stock in, salida X for stock out).
CREATE TABLE IF NOT EXISTS inventario_fiscal (
  cod_producto  VARCHAR(100) NULL DEFAULT NULL,
  entrada       VARCHAR(5) NULL DEFAULT NULL,
  salida        VARCHAR(5) NULL DEFAULT NULL,
  cantidad      DECIMAL(14,3) NULL DEFAULT NULL,
  total         DECIMAL(14,3) NULL DEFAULT NULL,
  fecha         DATE NULL DEFAULT NULL,
  costo         DECIMAL(20,6) NULL DEFAULT NULL,
  nu_factura    INT NULL DEFAULT NULL,
  KEY ix_inventario_fiscal_cod (cod_producto),
  KEY ix_inventario_fiscal_fecha (fecha),
  KEY ix_inventario_fiscal_nu_factura (nu_factura)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
-- Each movement's number, in the order the movements were written: the fiscal inventory lists a
-- day's movements in that order, and its grid and viewer read their first page by the index on
-- the date, which holds it. An older journal's rows are numbered in the order the server holds
-- them, which is the order they were written.
ALTER TABLE inventario_fiscal ADD COLUMN IF NOT EXISTS id_movimiento BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY;

-- Catalogue of breeds. idespeciepk is the breed's species (no value when none matched).
CREATE TABLE IF NOT EXISTS razas (
  idrazapk     INT NOT NULL AUTO_INCREMENT,
  raza         VARCHAR(30) NULL DEFAULT NULL,
  descripcion  TEXT NULL DEFAULT NULL,
  idespeciepk  INT NULL DEFAULT NULL,
  PRIMARY KEY (idrazapk),
  KEY ix_razas_raza (raza),
  KEY ix_razas_idespeciepk (idespeciepk)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- ------------------------------------------------------------------
-- Clinical records
-- ------------------------------------------------------------------

-- One row per visit. Columns stand in the order the consultation save writes them:
-- h1 to h16 hematology, q1 to q15 blood chemistry.
CREATE TABLE IF NOT EXISTS consultas (
  idconsulta        INT NOT NULL AUTO_INCREMENT,
  nroconsulta       INT NULL DEFAULT NULL,
  idhistoria        INT NULL DEFAULT NULL,
  tipoconsulta      VARCHAR(20) NULL DEFAULT NULL,
  fecha             DATE NULL DEFAULT NULL,
  hora              TIME NULL DEFAULT NULL,
  sintomas          TEXT NULL DEFAULT NULL,
  diagnostico       TEXT NULL DEFAULT NULL,
  tratamiento       TEXT NULL DEFAULT NULL,
  idmascota         INT NULL DEFAULT NULL,
  diagnostico2      TEXT NULL DEFAULT NULL,
  indicaciones      TEXT NULL DEFAULT NULL,
  veterinario       VARCHAR(100) NULL DEFAULT NULL,
  h1                DECIMAL(14,4) NULL DEFAULT NULL,
  h2                DECIMAL(14,4) NULL DEFAULT NULL,
  h3                DECIMAL(14,4) NULL DEFAULT NULL,
  h4                DECIMAL(14,4) NULL DEFAULT NULL,
  h5                DECIMAL(14,4) NULL DEFAULT NULL,
  h6                DECIMAL(14,4) NULL DEFAULT NULL,
  h7                DECIMAL(14,4) NULL DEFAULT NULL,
  h8                DECIMAL(14,4) NULL DEFAULT NULL,
  h9                DECIMAL(14,4) NULL DEFAULT NULL,
  h10               DECIMAL(14,4) NULL DEFAULT NULL,
  h11               DECIMAL(14,4) NULL DEFAULT NULL,
  h12               DECIMAL(14,4) NULL DEFAULT NULL,
  h13               DECIMAL(14,4) NULL DEFAULT NULL,
  h14               DECIMAL(14,4) NULL DEFAULT NULL,
  h15               DECIMAL(14,4) NULL DEFAULT NULL,
  h16               DECIMAL(14,4) NULL DEFAULT NULL,
  q1                DECIMAL(14,4) NULL DEFAULT NULL,
  q2                DECIMAL(14,4) NULL DEFAULT NULL,
  q3                DECIMAL(14,4) NULL DEFAULT NULL,
  q4                DECIMAL(14,4) NULL DEFAULT NULL,
  q5                DECIMAL(14,4) NULL DEFAULT NULL,
  q6                DECIMAL(14,4) NULL DEFAULT NULL,
  q7                DECIMAL(14,4) NULL DEFAULT NULL,
  q8                DECIMAL(14,4) NULL DEFAULT NULL,
  q9                DECIMAL(14,4) NULL DEFAULT NULL,
  q10               DECIMAL(14,4) NULL DEFAULT NULL,
  q11               DECIMAL(14,4) NULL DEFAULT NULL,
  q12               DECIMAL(14,4) NULL DEFAULT NULL,
  q13               DECIMAL(14,4) NULL DEFAULT NULL,
  q14               DECIMAL(14,4) NULL DEFAULT NULL,
  q15               DECIMAL(14,4) NULL DEFAULT NULL,
  tipomascota       VARCHAR(100) NULL DEFAULT NULL,
  recipe            TEXT NULL DEFAULT NULL,
  motivo            TEXT NULL DEFAULT NULL,
  pcomplementarias  TEXT NULL DEFAULT NULL,
  peso              DECIMAL(10,3) NULL DEFAULT NULL,
  recomendacion     TEXT NULL DEFAULT NULL,
  PRIMARY KEY (idconsulta),
  KEY ix_consultas_idmascota (idmascota),
  UNIQUE KEY ux_consultas_historia_numero (idhistoria, nroconsulta),
  KEY ix_consultas_fecha (fecha)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- ------------------------------------------------------------------
-- Products
-- ------------------------------------------------------------------

-- One row per product or service. Codes and the exempt mark compare exactly (letter case counts).
-- Price levels: precio/preciofinal, precio1/preciofinal2, precio2/preciofinal3, precio3/preciofinal4
-- (without / with VAT).
CREATE TABLE IF NOT EXISTS productos (
  cod_producto     VARCHAR(100) COLLATE utf8mb4_bin NOT NULL,
  nombre_producto  VARCHAR(255) NULL DEFAULT NULL,
  descripcion      VARCHAR(255) NULL DEFAULT NULL,
  costo            DECIMAL(20,6) NULL DEFAULT NULL,
  cantidad         DECIMAL(14,3) NULL DEFAULT NULL,
  cantidad_min     DECIMAL(14,3) NULL DEFAULT NULL,
  exento           VARCHAR(10) COLLATE utf8mb4_bin NULL DEFAULT NULL,
  precio           DECIMAL(20,6) NULL DEFAULT NULL,
  precio1          DECIMAL(20,6) NULL DEFAULT NULL,
  precio2          DECIMAL(20,6) NULL DEFAULT NULL,
  precio3          DECIMAL(20,6) NULL DEFAULT NULL,
  preciofinal2     DECIMAL(20,6) NULL DEFAULT NULL,
  preciofinal3     DECIMAL(20,6) NULL DEFAULT NULL,
  preciofinal4     DECIMAL(20,6) NULL DEFAULT NULL,
  cod_categoria    INT NULL DEFAULT NULL,
  foto             VARCHAR(1024) NULL DEFAULT NULL,
  preciofinal      DECIMAL(20,6) NULL DEFAULT NULL,
  garantia         VARCHAR(255) NULL DEFAULT NULL,
  id_tipoproducto  INT NULL DEFAULT NULL,
  porcentaje       DECIMAL(9,4) NULL DEFAULT NULL,
  porcentajeb      DECIMAL(9,4) NULL DEFAULT NULL,
  porcentajec      DECIMAL(9,4) NULL DEFAULT NULL,
  id_proveedor     INT NULL DEFAULT NULL,
  ciclico          INT NOT NULL DEFAULT 0,
  PRIMARY KEY (cod_producto),
  KEY ix_productos_nombre (nombre_producto),
  KEY ix_productos_cod_categoria (cod_categoria),
  KEY ix_productos_descripcion (descripcion)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
-- The inventory listing's first page reads a group's storable products in their names' order by
-- this index.
ALTER TABLE productos ADD INDEX IF NOT EXISTS ix_productos_tipo_categoria_nombre (id_tipoproducto, cod_categoria, nombre_producto);
-- The stock list's first page reads a group's products, of every type, in their names' order by
-- this index.
ALTER TABLE productos ADD INDEX IF NOT EXISTS ix_productos_categoria_nombre (cod_categoria, nombre_producto);

-- Opened at login, read by nothing. Ordered by codregistro.
CREATE TABLE IF NOT EXISTS listas (
  codregistro  INT NULL DEFAULT NULL,
  KEY ix_listas_codregistro (codregistro)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Opened at login, read by nothing.
CREATE TABLE IF NOT EXISTS por_vendedor (
  id_usuario  INT NULL DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- One row: the figures of the daily sales report, each a text in the workstation's currency format.
CREATE TABLE IF NOT EXISTS rp_ventas (
  totalventa     VARCHAR(50) NULL DEFAULT '',
  totalefectivo  VARCHAR(50) NULL DEFAULT '',
  totalcheque    VARCHAR(50) NULL DEFAULT '',
  totaldebito    VARCHAR(50) NULL DEFAULT '',
  totalcredito   VARCHAR(50) NULL DEFAULT '',
  totaliva       VARCHAR(50) NULL DEFAULT '',
  subtotal       VARCHAR(50) NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
-- One row per workstation (estacion: the workstation's identity), so that what one workstation
-- is about to print is not overwritten by another's run. The installed row has none and is not used.
ALTER TABLE rp_ventas ADD COLUMN IF NOT EXISTS estacion VARCHAR(100) NULL DEFAULT NULL;
ALTER TABLE rp_ventas ADD UNIQUE KEY IF NOT EXISTS uq_rp_ventas_estacion (estacion);

-- The workstations that can receive messages: each announces itself while its main window
-- listens (every minute) and withdraws when the main window closes. direccion and puerto are
-- where the others reach its listener; visto is the server's time of the last announcement.
CREATE TABLE IF NOT EXISTS estaciones (
  nombre     VARCHAR(255) NOT NULL,
  direccion  VARCHAR(255) NOT NULL,
  puerto     INT NOT NULL,
  visto      DATETIME NOT NULL,
  PRIMARY KEY (nombre),
  KEY ix_estaciones_visto (visto)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Classes of product groups (shown as categories). Rows come from outside the system.
CREATE TABLE IF NOT EXISTS grupos (
  id_grupo  INT NOT NULL,
  grupo     VARCHAR(100) NULL DEFAULT NULL,
  PRIMARY KEY (id_grupo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Catalogue of recommendations to owners. The list over the whole table relies on this order.
CREATE TABLE IF NOT EXISTS recomendaciones (
  id_recomendacion  INT NOT NULL AUTO_INCREMENT,
  recomendacion     VARCHAR(45) NULL DEFAULT NULL,
  descripcion       TEXT NULL DEFAULT NULL,
  PRIMARY KEY (id_recomendacion),
  KEY ix_recomendaciones_nombre (recomendacion)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- ------------------------------------------------------------------
-- VAT books
-- ------------------------------------------------------------------

-- VAT sales book: hand rows and one automatic row per invoice. mes is the two-digit month
-- of the day the row was written.
CREATE TABLE IF NOT EXISTS libro_ventas (
  id_tipo_transaccion  INT NULL DEFAULT NULL,
  fecha                DATE NULL DEFAULT NULL,
  nu_operacion         INT NULL DEFAULT NULL,
  nu_factura           INT NULL DEFAULT NULL,
  nu_control           INT NULL DEFAULT NULL,
  nu_nota_debito       VARCHAR(50) NULL DEFAULT NULL,
  nu_nota_credito      VARCHAR(50) NULL DEFAULT NULL,
  ventas_internas      DECIMAL(20,6) NULL DEFAULT NULL,
  monto                DECIMAL(20,6) NULL DEFAULT NULL,
  base_imponible       DECIMAL(20,6) NULL DEFAULT NULL,
  alicuota             DECIMAL(9,4) NULL DEFAULT NULL,
  impuesto_iva         DECIMAL(20,6) NULL DEFAULT NULL,
  cedulapk             VARCHAR(50) NULL DEFAULT NULL,
  mes                  VARCHAR(2) NULL DEFAULT NULL,
  KEY ix_libro_ventas_fecha (fecha),
  KEY ix_libro_ventas_mes (mes, nu_operacion),
  KEY ix_libro_ventas_nu_control (nu_control)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
-- The row's own number, never shown: a change or a delete finds the row the window shows by
-- it, since operation numbers start again every month. Added last, so the sale's automatic
-- row, written by column name, is untouched.
ALTER TABLE libro_ventas ADD COLUMN IF NOT EXISTS id_libro_venta INT NOT NULL AUTO_INCREMENT PRIMARY KEY;
-- The search by operation number reads that number's rows by this index.
ALTER TABLE libro_ventas ADD KEY IF NOT EXISTS ix_libro_ventas_nu_operacion (nu_operacion);

-- Transaction types of the VAT books (read only). The sale writes its book rows with type 1.
CREATE TABLE IF NOT EXISTS tipo_transacciones (
  id_tipo_transaccion  INT NOT NULL,
  tipo                 VARCHAR(45) NULL DEFAULT NULL,
  PRIMARY KEY (id_tipo_transaccion)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- VAT purchase book, one row per purchase document typed by the clerk.
CREATE TABLE IF NOT EXISTS libro_compras (
  id_proveedor         INT NULL DEFAULT NULL,
  id_tipo_transaccion  INT NULL DEFAULT NULL,
  fecha                DATE NULL DEFAULT NULL,
  nu_operacion         VARCHAR(50) NULL DEFAULT NULL,
  nu_factura           VARCHAR(50) NULL DEFAULT NULL,
  nu_control           VARCHAR(50) NULL DEFAULT NULL,
  nu_nota_debito       VARCHAR(50) NULL DEFAULT NULL,
  nu_nota_credito      VARCHAR(50) NULL DEFAULT NULL,
  compras_internas     DECIMAL(20,6) NULL DEFAULT NULL,
  monto                DECIMAL(20,6) NULL DEFAULT NULL,
  base_imponible       DECIMAL(20,6) NULL DEFAULT NULL,
  alicuota             DECIMAL(9,4) NULL DEFAULT NULL,
  impuesto_iva         DECIMAL(20,6) NULL DEFAULT NULL,
  KEY ix_libro_compras_fecha (fecha),
  KEY ix_libro_compras_nu_operacion (nu_operacion)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
-- The row's own number, never shown, as in the sales book. An operation number is taken once
-- in the purchase book and compared exactly (case and blanks count), so its column compares
-- bytes and its index is unique. A book that already holds a number twice fails to load here,
-- naming the number, rather than losing a row.
ALTER TABLE libro_compras ADD COLUMN IF NOT EXISTS id_libro_compra INT NOT NULL AUTO_INCREMENT PRIMARY KEY;
ALTER TABLE libro_compras MODIFY COLUMN nu_operacion VARCHAR(50) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NULL DEFAULT NULL;
ALTER TABLE libro_compras ADD UNIQUE KEY IF NOT EXISTS uq_libro_compras_nu_operacion (nu_operacion);
ALTER TABLE libro_compras DROP INDEX IF EXISTS ix_libro_compras_nu_operacion;

-- Working table of the sales-by-group report, shared by every workstation.
-- Its grid shows the columns in this order.
CREATE TABLE IF NOT EXISTS ventas_categorias (
  categoria  VARCHAR(255) NULL DEFAULT NULL,
  monto      DECIMAL(20,6) NULL DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
-- Each workstation empties and fills only its own working rows (estacion), in their order of adding (orden).
ALTER TABLE ventas_categorias ADD COLUMN IF NOT EXISTS estacion VARCHAR(100) NULL DEFAULT NULL;
ALTER TABLE ventas_categorias ADD COLUMN IF NOT EXISTS orden INT NULL DEFAULT NULL;
ALTER TABLE ventas_categorias ADD KEY IF NOT EXISTS ix_ventas_categorias_estacion (estacion, orden);

-- Counter of quotation numbers: one row, the last number taken.
CREATE TABLE IF NOT EXISTS nu_cotizacion (
  numero  INT NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Pedigree codes of mascotas.pedigri: 1 has a pedigree, 2 has none. Only joined in searches.
CREATE TABLE IF NOT EXISTS pedigri (
  id_pedigri  INT NOT NULL,
  si_no       VARCHAR(10) NULL DEFAULT NULL,
  PRIMARY KEY (id_pedigri)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- ------------------------------------------------------------------
-- Rows every installation has
-- ------------------------------------------------------------------

-- One-row tables: a row is added only while the table is empty.
INSERT INTO configuracion (fiscal, p1, p2, p3, p4, nu_notacredito, id_maquinafiscal)
  SELECT 0, 0, 0, 0, 0, 0, 'VIRTUAL-0001' FROM DUAL
  WHERE NOT EXISTS (SELECT 1 FROM configuracion);

INSERT INTO iva (por_iva)
  SELECT 16 FROM DUAL
  WHERE NOT EXISTS (SELECT 1 FROM iva);

INSERT INTO precios (nombre1, nombre2, nombre3, opcion)
  SELECT '', '', '', 0 FROM DUAL
  WHERE NOT EXISTS (SELECT 1 FROM precios);

INSERT INTO nu_factura (numero)
  SELECT 0 FROM DUAL
  WHERE NOT EXISTS (SELECT 1 FROM nu_factura);

INSERT INTO nu_facturaporcobrar (numero)
  SELECT 0 FROM DUAL
  WHERE NOT EXISTS (SELECT 1 FROM nu_facturaporcobrar);

INSERT INTO nu_cotizacion (numero)
  SELECT 0 FROM DUAL
  WHERE NOT EXISTS (SELECT 1 FROM nu_cotizacion);

INSERT INTO nu_procedimiento (numero)
  SELECT 0 FROM DUAL
  WHERE NOT EXISTS (SELECT 1 FROM nu_procedimiento);

INSERT INTO rp_ventas (totalventa, totalefectivo, totalcheque, totaldebito, totalcredito, totaliva, subtotal)
  SELECT '', '', '', '', '', '', '' FROM DUAL
  WHERE NOT EXISTS (SELECT 1 FROM rp_ventas);

-- Reference rows.
INSERT IGNORE INTO pedigri (id_pedigri, si_no) VALUES
  (1, 'SI'),
  (2, 'NO');

INSERT IGNORE INTO tipo_producto (id_tipoproducto, tipoproducto) VALUES
  (1, 'PRODUCTO'),
  (2, 'SERVICIO');

INSERT IGNORE INTO presentaciones (id_presentacion, presentacion, tipo) VALUES
  (1, 'TABLETAS', 'TABLETA'),
  (2, 'CAPSULAS', 'CAPSULA'),
  (3, 'GRAGEAS', 'GRAGEA'),
  (4, 'JARABE', 'MILILITRO'),
  (5, 'SUSPENSION', 'MILILITRO'),
  (6, 'GOTAS', 'GOTA'),
  (7, 'INYECTABLE', 'MILILITRO'),
  (8, 'AMPOLLAS', 'AMPOLLA'),
  (9, 'SOBRES', 'SOBRE'),
  (10, 'CREMA', 'GRAMO'),
  (11, 'POMADA', 'GRAMO'),
  (12, 'SHAMPOO', 'MILILITRO');

INSERT IGNORE INTO tipo_transacciones (id_tipo_transaccion, tipo) VALUES
  (1, '01-REGISTRO'),
  (2, '02-COMPLEMENTO'),
  (3, '03-ANULACION'),
  (4, '04-AJUSTE');

-- ------------------------------------------------------------------
-- Schema version: raise the number by one with every change to this file (a column, an index, a
-- table). The program is built for the number written here, and refuses its document windows on a
-- database that holds a lower one. A database already at a higher number keeps it.
-- ------------------------------------------------------------------
INSERT INTO version_esquema (base, version) VALUES ('servidor', 7) ON DUPLICATE KEY UPDATE version = GREATEST(version, VALUES(version));
